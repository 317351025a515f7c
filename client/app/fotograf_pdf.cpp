/*
 * Decodes a picture and paints it onto a single A4 page written into memory. Failure to decode,
 * open, paint or finish gives nullopt, so a caller does not receive a half-written document.
 */
#include "fotograf_pdf.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {
constexpr int COZUNURLUK = 200;   // dots per inch
constexpr qreal KENAR_MM = 8.0;
} // namespace

bool fotograf_adi_mi(const QString& dosya_adi)
{
    const QString ad = dosya_adi.toLower();
    return ad.endsWith(QStringLiteral(".jpg")) || ad.endsWith(QStringLiteral(".jpeg"))
        || ad.endsWith(QStringLiteral(".png"));
}

std::optional<QByteArray> fotografi_pdf_yap(const QString& dosya_yolu)
{
    QImageReader okuyucu(dosya_yolu);
    // Phones store the picture sideways with a turn note; the page shows what the user saw.
    okuyucu.setAutoTransform(true);
    const QImage resim = okuyucu.read();
    if (resim.isNull() || resim.width() <= 0 || resim.height() <= 0)
        return std::nullopt;

    QByteArray pdf;
    QBuffer tampon(&pdf);
    if (!tampon.open(QIODevice::WriteOnly))
        return std::nullopt;
    {
        // The inner block destroys the painter and then the writer before the buffer is closed and
        // the bytes are checked, since both work on that buffer.
        QPdfWriter yazici(&tampon);
        yazici.setResolution(COZUNURLUK);
        const auto yon = resim.width() > resim.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
        yazici.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), yon,
                                         QMarginsF(KENAR_MM, KENAR_MM, KENAR_MM, KENAR_MM),
                                         QPageLayout::Millimeter));
        QPainter boyayici;
        if (!boyayici.begin(&yazici))
            return std::nullopt;
        // The painter's origin is the top-left corner of the printable area.
        const qreal genislik = yazici.width();
        const qreal yukseklik = yazici.height();
        // The smaller ratio makes both sides fit. An upright A4 page has about 1527 by 2212
        // printable dots, so a 3000 by 4000 picture scales by about 0.509 to 1527 by 2036, leaving
        // the rest free below. Small pictures are enlarged, as the factor has no upper limit.
        const qreal olcek = std::min(genislik / resim.width(), yukseklik / resim.height());
        const QSizeF boyut(resim.width() * olcek, resim.height() * olcek);
        const QRectF hedef((genislik - boyut.width()) / 2.0, 0.0, boyut.width(), boyut.height());
        boyayici.setRenderHint(QPainter::SmoothPixmapTransform);
        boyayici.drawImage(hedef, resim);
        if (!boyayici.end())
            return std::nullopt;
    }
    tampon.close();
    if (pdf.isEmpty())
        return std::nullopt;
    return pdf;
}

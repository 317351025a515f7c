#include "raporlar.h"

#include "bicim.h"
#include "stil.h"
#include "tarih.h"
#include "urun.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

namespace raporlar {

namespace {

const QString UYGULAMA_ADI = urun::ad();

constexpr int SAYFA_ADI_SINIRI = 31;
constexpr int EXCEL_METIN_SINIRI = 32767;

QString e(const QString& metin) { return metin.toHtmlEscaped(); }

// Cuts to at most `sinir` UTF-16 units without splitting a surrogate pair.
QString kes(const QString& metin, qsizetype sinir)
{
    if (metin.size() <= sinir)
        return metin;
    qsizetype n = sinir;
    if (n > 0 && metin.at(n - 1).isHighSurrogate())
        --n;
    return metin.left(n);
}

qsizetype kod_noktasi_sayisi(const QString& metin)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if (metin.at(i).isHighSurrogate() && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

bool sayi_mi(const QVariant& deger)
{
    switch (deger.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// ---- PDF ----

QString r(const char* ad) { return renk(QString::fromLatin1(ad)); }

QString baslik_satiri()
{
    const QString zaman = tarih::simdi().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return QStringLiteral(
               "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
               "<td width=\"34\" valign=\"middle\"><img src=\"logo\" width=\"28\" height=\"28\"></td>"
               "<td valign=\"middle\"><span style=\"font-family:'Fraunces'; font-size:13pt; color:%1;\">%2</span></td>"
               "<td align=\"right\" valign=\"middle\"><span style=\"font-size:8pt; color:%3;\">%4</span></td>"
               "</tr></table>")
        .arg(r("ink"), e(UYGULAMA_ADI), r("ink-muted"), zaman);
}

QString ozet_html(const QList<QPair<QString, QVariant>>& ozet)
{
    QString h = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" style=\"margin-bottom:6px;\"><tr>");
    for (qsizetype i = 0; i < ozet.size(); ++i) {
        if (i > 0)
            h += QStringLiteral("<td width=\"6\"></td>");
        h += QStringLiteral("<td bgcolor=\"%1\" style=\"padding:6px 10px;\">"
                            "<span style=\"font-size:8pt; color:%2;\">%3</span><br>"
                            "<span style=\"font-size:11pt; font-weight:700; color:%4;\">%5</span></td>")
                 .arg(r("surface-sunken"), r("ink-muted"), e(ozet.at(i).first), r("ink"),
                      e(deger_metni(ozet.at(i).second)));
    }
    return h + QStringLiteral("</tr></table>");
}

QString tablo_html(const Bolum& b)
{
    const auto hiza = [&](qsizetype sutun) {
        return b.sag.contains(int(sutun)) ? QStringLiteral("right") : QStringLiteral("left");
    };
    QString h = QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
        "style=\"border-collapse:collapse; margin-bottom:2px;\"><thead><tr>");
    for (qsizetype i = 0; i < b.sutunlar.size(); ++i)
        h += QStringLiteral("<th align=\"%1\" bgcolor=\"%2\" style=\"padding:5px 6px; font-size:8pt; "
                            "font-weight:500; color:%3;\">%4</th>")
                 .arg(hiza(i), r("notr-bg"), r("ink-muted"), e(b.sutunlar.at(i)));
    h += QStringLiteral("</tr></thead>");
    const QString hucre_stili =
        QStringLiteral("padding:4px 6px; font-size:8.5pt; color:%1; border-bottom:1px solid %2;")
            .arg(r("ink"), r("line-soft"));
    if (b.satirlar.isEmpty()) {
        h += QStringLiteral("<tr><td colspan=\"%1\" style=\"padding:6px; font-size:8.5pt; color:%2;\">"
                            "Kayıt yok.</td></tr>")
                 .arg(b.sutunlar.size())
                 .arg(r("ink-muted"));
    }
    for (const QVariantList& satir : b.satirlar) {
        h += QStringLiteral("<tr>");
        for (qsizetype i = 0; i < b.sutunlar.size(); ++i) {
            const QString metin = i < satir.size() ? deger_metni(satir.at(i)) : QString();
            h += QStringLiteral("<td align=\"%1\" style=\"%2\">%3</td>").arg(hiza(i), hucre_stili, e(metin));
        }
        h += QStringLiteral("</tr>");
    }
    return h + QStringLiteral("</table>");
}

QImage logo_resmi()
{
    // 28 logical pixels at ratio 3: sharp when printed.
    QImage resim(84, 84, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::transparent);
    QSvgRenderer svg(varliklar_klasoru() + QStringLiteral("/logo/avelora-amblem.svg"));
    if (svg.isValid()) {
        QPainter p(&resim);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        svg.render(&p, QRectF(0, 0, 84, 84));
    }
    return resim;
}

// ---- Workbook ----

// libxlsxwriter wants UTF-8 that stays alive until the call returns.
struct Utf8
{
    explicit Utf8(const QString& s) : veri(s.toUtf8()) {}
    const char* c() const { return veri.constData(); }
    QByteArray veri;
};

QString excel_metni(const QString& metin) { return kes(metin, EXCEL_METIN_SINIRI); }

class Calisma
{
public:
    explicit Calisma(const QString& yol) : yol_(yol)
    {
        if (!gecici_.isValid())
            throw YazmaHatasi(gecici_.errorString());
        ara_yol_ = gecici_.filePath(QStringLiteral("rapor.xlsx"));
        lxw_workbook_options secenek{};
        const QByteArray klasor = QFile::encodeName(gecici_.path());
        secenek.tmpdir = const_cast<char*>(klasor.constData());
        kitap_ = workbook_new_opt(QFile::encodeName(ara_yol_).constData(), &secenek);
        if (!kitap_)
            throw YazmaHatasi(QStringLiteral("Çalışma kitabı oluşturulamadı."));
        const lxw_color_t dolgu = lxw_color_t(renk_q(QStringLiteral("notr-bg")).rgb() & 0xFFFFFF);
        baslik_ = workbook_add_format(kitap_);
        format_set_bold(baslik_);
        format_set_font_size(baslik_, 14);
        bolum_ = workbook_add_format(kitap_);
        format_set_bold(bolum_);
        format_set_font_size(bolum_, 12);
        ust_ = workbook_add_format(kitap_);
        format_set_bold(ust_);
        format_set_pattern(ust_, LXW_PATTERN_SOLID);
        format_set_bg_color(ust_, dolgu);
        ust_sag_ = workbook_add_format(kitap_);
        format_set_bold(ust_sag_);
        format_set_pattern(ust_sag_, LXW_PATTERN_SOLID);
        format_set_bg_color(ust_sag_, dolgu);
        format_set_align(ust_sag_, LXW_ALIGN_RIGHT);
        sag_ = workbook_add_format(kitap_);
        format_set_align(sag_, LXW_ALIGN_RIGHT);
    }

    ~Calisma()
    {
        if (kitap_)
            workbook_close(kitap_);
    }

    void sayfa_ekle(const Sayfa& s)
    {
        const QString ad = sayfa_adi(s.baslik, adlar_);
        adlar_ << ad;
        lxw_worksheet* ws = workbook_add_worksheet(kitap_, Utf8(ad).c());
        if (!ws)
            throw YazmaHatasi(QStringLiteral("Sayfa eklenemedi: ") + ad);
        doldur(ws, s);
    }

    void kaydet()
    {
        const lxw_error sonuc = workbook_close(kitap_);
        kitap_ = nullptr;
        if (sonuc != LXW_NO_ERROR)
            throw YazmaHatasi(QString::fromUtf8(lxw_strerror(sonuc)));
        QFile ara(ara_yol_);
        if (!ara.open(QIODevice::ReadOnly))
            throw YazmaHatasi(ara.errorString());
        QSaveFile hedef(yol_);
        if (!hedef.open(QIODevice::WriteOnly))
            throw YazmaHatasi(hedef.errorString());
        const QByteArray veri = ara.readAll();
        if (hedef.write(veri) != veri.size() || !hedef.commit())
            throw YazmaHatasi(hedef.errorString());
    }

private:
    void metin_yaz(lxw_worksheet* ws, lxw_row_t satir, lxw_col_t sutun, const QString& metin,
                   lxw_format* f)
    {
        if (metin.isEmpty()) {
            if (f)
                worksheet_write_blank(ws, satir, sutun, f);
            return;
        }
        worksheet_write_string(ws, satir, sutun, Utf8(excel_metni(metin)).c(), f);
    }

    // A value as it is: numbers as numbers, everything else as its text.
    void deger_yaz(lxw_worksheet* ws, lxw_row_t satir, lxw_col_t sutun, const QVariant& deger,
                   lxw_format* f)
    {
        if (!deger.isValid() || deger.isNull()) {
            metin_yaz(ws, satir, sutun, QString(), f);
        } else if (sayi_mi(deger)) {
            const double d = deger.toDouble();
            if (std::isfinite(d))
                worksheet_write_number(ws, satir, sutun, d, f);
            else
                metin_yaz(ws, satir, sutun, QString(), f);
        } else {
            metin_yaz(ws, satir, sutun, deger_metni(deger), f);
        }
    }

    void doldur(lxw_worksheet* ws, const Sayfa& s)
    {
        lxw_row_t satir = 0;
        metin_yaz(ws, satir++, 0, s.baslik, baslik_);
        metin_yaz(ws, satir++, 0, s.alt_baslik, nullptr);
        ++satir;
        std::map<int, double> genislik;
        for (const Bolum& b : s.bolumler) {
            if (b.baslik && !b.baslik->isEmpty())
                metin_yaz(ws, satir++, 0, *b.baslik, bolum_);
            for (const auto& [ad, deger] : b.ozet) {
                metin_yaz(ws, satir, 0, ad, nullptr);
                deger_yaz(ws, satir, 1, deger, nullptr);
                ++satir;
            }
            if (!b.sutunlar.isEmpty()) {
                for (qsizetype i = 0; i < b.sutunlar.size(); ++i)
                    metin_yaz(ws, satir, lxw_col_t(i), b.sutunlar.at(i),
                              b.sag.contains(int(i)) ? ust_sag_ : ust_);
                ++satir;
                for (const QVariantList& degerler : b.satirlar) {
                    for (qsizetype i = 0; i < degerler.size(); ++i) {
                        lxw_format* f = b.sag.contains(int(i)) ? sag_ : nullptr;
                        deger_yaz(ws, satir, lxw_col_t(i), _excel_degeri(degerler.at(i)), f);
                        const double uzunluk =
                            std::min<double>(60, double(kod_noktasi_sayisi(deger_metni(degerler.at(i)))) + 2);
                        auto [yer, yeni] = genislik.try_emplace(int(i), 8.0);
                        yer->second = std::max(yer->second, uzunluk);
                    }
                    ++satir;
                }
            }
            ++satir;
        }
        for (const auto& [sutun, g] : genislik)
            worksheet_set_column(ws, lxw_col_t(sutun), lxw_col_t(sutun), g, nullptr);
    }

    QString yol_;
    QTemporaryDir gecici_;
    QString ara_yol_;
    lxw_workbook* kitap_ = nullptr;
    QStringList adlar_;
    lxw_format* baslik_ = nullptr;
    lxw_format* bolum_ = nullptr;
    lxw_format* ust_ = nullptr;
    lxw_format* ust_sag_ = nullptr;
    lxw_format* sag_ = nullptr;
};

// Two names clash when they are equal in either letter-case rule: Turkish (i/İ, ı/I) or the
// general one. Spreadsheet programs differ in which they use, so both count.
bool ayni_ad(const QString& a, const QString& b)
{
    return bicim::tr_buyuk(a) == bicim::tr_buyuk(b) || a.toUpper() == b.toUpper();
}

bool kullanilmis(const QString& ad, const QStringList& kullanilanlar)
{
    if (ayni_ad(ad, QStringLiteral("History")))  // reserved by Excel
        return true;
    return std::any_of(kullanilanlar.cbegin(), kullanilanlar.cend(),
                       [&](const QString& k) { return ayni_ad(ad, k); });
}

// Trims blanks and apostrophes (a sheet name may not begin or end with one).
QString kenar_temizle(QString ad)
{
    for (;;) {
        const QString once = ad;
        ad = ad.trimmed();
        while (ad.startsWith(u'\''))
            ad.remove(0, 1);
        while (ad.endsWith(u'\''))
            ad.chop(1);
        if (ad == once)
            return ad;
    }
}

} // namespace

QString deger_metni(const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull())
        return QString();
    if (deger.typeId() == QMetaType::Double || deger.typeId() == QMetaType::Float) {
        const double d = deger.toDouble();
        if (!std::isfinite(d))
            return QString();
        return QString::number(d, 'g', 15);
    }
    return deger.toString();
}

QString _pdf_html(const QString& baslik, const QString& alt_baslik, const QList<Bolum>& bolumler)
{
    QString h = QStringLiteral("<html><body style=\"color:%1;\">").arg(r("ink"));
    h += baslik_satiri();
    h += QStringLiteral("<p style=\"font-family:'Fraunces'; font-weight:500; font-size:18pt; color:%1; "
                        "margin-top:14px; margin-bottom:2px;\">%2</p>")
             .arg(r("ink"), e(baslik));
    h += QStringLiteral("<p style=\"font-size:9pt; color:%1; margin-top:0px; margin-bottom:10px;\">%2</p>")
             .arg(r("ink-muted"), e(alt_baslik));
    for (const Bolum& b : bolumler) {
        if (b.baslik && !b.baslik->isEmpty())
            h += QStringLiteral("<p style=\"font-family:'Fraunces'; font-weight:500; font-size:12pt; "
                                "color:%1; margin-top:14px; margin-bottom:6px;\">%2</p>")
                     .arg(r("ink"), e(*b.baslik));
        if (!b.ozet.isEmpty())
            h += ozet_html(b.ozet);
        if (!b.sutunlar.isEmpty())
            h += tablo_html(b);
    }
    h += QStringLiteral("<p style=\"font-size:7.5pt; color:%1; margin-top:16px;\">%2</p>")
             .arg(r("ink-muted"), e(UYGULAMA_ADI + QStringLiteral(" ile oluşturuldu.")));
    return h + QStringLiteral("</body></html>");
}

void pdf_yaz(const QString& yol, const QString& baslik, const QString& alt_baslik,
             const QList<Bolum>& bolumler, bool yatay)
{
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        throw YazmaHatasi(dosya.errorString());
    {
        QPdfWriter yazici(&dosya);
        yazici.setTitle(baslik);
        yazici.setCreator(UYGULAMA_ADI);
        yazici.setResolution(96);
        yazici.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         yatay ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(14, 14, 14, 14), QPageLayout::Millimeter));

        QTextDocument belge;
        // Lay out at the writer's resolution, not the screen's, so pages look the same everywhere.
        belge.documentLayout()->setPaintDevice(&yazici);
        // No contextual alternates: Fraunces swaps in "wonky" h, n, m and Inter a raised colon
        // between digits, glyphs with no character of their own, so a PDF reader could not find
        // or copy those letters. Latin text needs no shaping.
        QFont varsayilan = yazi(QStringLiteral("caption"));
        varsayilan.setStyleStrategy(QFont::StyleStrategy(varsayilan.styleStrategy() | QFont::PreferNoShaping));
        belge.setDefaultFont(varsayilan);
        belge.setDocumentMargin(0);
        belge.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), logo_resmi());
        belge.setHtml(_pdf_html(baslik, alt_baslik, bolumler));
        belge.setPageSize(QSizeF(yazici.pageLayout().paintRectPixels(96).size()));
        belge.print(&yazici);
    }
    if (!dosya.commit())
        throw YazmaHatasi(dosya.errorString());
}

void excel_yaz(const QString& yol, const QString& baslik, const QString& alt_baslik,
               const QList<Bolum>& bolumler)
{
    excel_coklu_yaz(yol, {Sayfa{baslik, alt_baslik, bolumler}});
}

void excel_coklu_yaz(const QString& yol, const QList<Sayfa>& sayfalar)
{
    Calisma c(yol);
    for (const Sayfa& s : sayfalar)
        c.sayfa_ekle(s);
    c.kaydet();
}

QString sayfa_adi(const QString& baslik, const QStringList& kullanilanlar)
{
    static const QString YASAK = QStringLiteral("\\/?*[]:");
    QString ad;
    ad.reserve(baslik.size());
    for (QChar c : baslik)
        ad += (YASAK.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F) ? QChar(u'-') : c;
    ad = kenar_temizle(kes(ad, SAYFA_ADI_SINIRI));
    if (ad.isEmpty())
        ad = QStringLiteral("Rapor");
    if (!kullanilmis(ad, kullanilanlar))
        return ad;
    for (int n = 2;; ++n) {
        const QString ek = QStringLiteral(" %1").arg(n);
        const QString kok = kenar_temizle(kes(ad, std::min<qsizetype>(28, SAYFA_ADI_SINIRI - ek.size())));
        const QString aday = (kok.isEmpty() ? QStringLiteral("Rapor") : kok) + ek;
        if (!kullanilmis(aday, kullanilanlar))
            return aday;
    }
}

QVariant _excel_degeri(const QVariant& deger)
{
    if (deger.typeId() != QMetaType::QString)
        return deger;
    const QString metin = deger.toString();
    if (!metin.endsWith(QStringLiteral(" ₺")))
        return deger;
    QString s = metin;
    s.replace(u'\u2212', u'-');
    s.remove(QStringLiteral("+ "));
    s.remove(QStringLiteral(" ₺"));
    if (s.trimmed().isEmpty())
        return QVariant();
    try {
        const auto tutar = bicim::tutar_coz(s);
        if (!tutar)
            return QVariant();
        return *tutar;
    } catch (const bicim::TutarHatasi&) {
        return deger;
    }
}

} // namespace raporlar

/*
 * Turns what a table on screen shows into a report section and saves such sections as a PDF or
 * Excel file. The button made by dugme asks its data function for the report when a menu entry is
 * chosen and passes the result to kaydet. That function proposes a name, asks for the place,
 * writes the file and opens it. tablo_bolumu is the helper that reads a table view, including
 * cells that hold widgets instead of text.
 */
#include "ortak/disari_aktar.h"

#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "stil.h"
#include "tarih.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace disari_aktar {

namespace {

// Compared with the cell text from bilesen_metni when action columns are dropped, so it must equal
// the button's caption exactly.
const QString ODEME_AL = QStringLiteral("Ödeme al");

QString etiket_metni(const QLabel* l)
{
    const QString t = l->text();
    // Follows the way QLabel itself decides: with automatic format the text is markup only if it
    // looks like it. Without the conversion, tags would end up in the report.
    const bool zengin = l->textFormat() == Qt::RichText ||
                        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    return zengin ? QTextDocumentFragment::fromHtml(t).toPlainText() : t;
}

// The widget itself and everything inside it, of one kind.
template <class T>
QList<const T*> hepsi(const QWidget* w)
{
    QList<const T*> l;
    // findChildren looks only at descendants, so a cell whose widget is itself the label or button
    // would otherwise come out empty.
    if (const auto* kendi = qobject_cast<const T*>(w))
        l << kendi;
    for (const T* c : w->findChildren<T*>())
        l << c;
    return l;
}

QString bilesen_metni(const QWidget* w)
{
    // Parts are grouped by kind, not by position on screen: labels, then check boxes, then
    // buttons. A label "Ali" with a ticked box "Tamam" becomes "Ali · ✓ Tamam".
    QStringList parcalar;
    for (const QLabel* l : hepsi<QLabel>(w)) {
        const QString t = etiket_metni(l).trimmed();
        if (!t.isEmpty())
            parcalar << t;
    }
    for (const QCheckBox* c : hepsi<QCheckBox>(w))
        parcalar << (c->isChecked() ? QStringLiteral("✓ ") : QString()) + c->text();
    for (const QPushButton* b : hepsi<QPushButton>(w))
        if (!b->text().trimmed().isEmpty())
            parcalar << b->text().trimmed();
    return parcalar.join(QStringLiteral(" · "));
}

} // namespace

QString _dosya_adi(const QString& baslik)
{
    const QString kucuk = baslik.toLower();
    QString s;
    bool ayirac = false;
    for (QChar c : kucuk) {
        // A run of other characters is only remembered and written as one dash before the next
        // allowed one, so "Gelir / Gider (Aylık)" becomes "gelir-gider-aylık". Slashes and dots
        // cannot get through, which keeps the title from being read as a path.
        if (c.isLetterOrNumber() || c == u'_' || c == u'-') {
            if (ayirac)
                s += u'-';
            ayirac = false;
            s += c;
        } else {
            ayirac = true;
        }
    }
    if (ayirac)
        s += u'-';
    while (s.startsWith(u'-'))
        s.remove(0, 1);
    while (s.endsWith(u'-'))
        s.chop(1);
    // A file name has a length limit; a long title is cut (never inside a surrogate pair).
    if (s.size() > 100) {
        s.truncate(s.at(99).isHighSurrogate() ? 99 : 100);
        // The cut may fall right after a dash, so the end is trimmed once more.
        while (s.endsWith(u'-'))
            s.chop(1);
    }
    // A title made of punctuation alone leaves nothing, and the file still needs a name.
    return s.isEmpty() ? QStringLiteral("rapor") : s;
}

QString uzantili_yol(const QString& secilen, const QString& uzanti)
{
    const QString ek = u'.' + uzanti;
    // Only the wanted extension counts, in either case: "rapor.PDF" stays as it is, while
    // "rapor.v2" becomes "rapor.v2.pdf".
    return secilen.endsWith(ek, Qt::CaseInsensitive) ? secilen : secilen + ek;
}

QString kaydet(QWidget* ust, const QString& tur, const QString& baslik, const QString& alt_baslik,
               const QList<raporlar::Bolum>& bolumler, bool yatay)
{
    // Any value other than "pdf" leads to Excel. The page orientation `yatay` is used for PDF
    // only.
    const bool pdf = tur == QLatin1String("pdf");
    const QString uzanti = pdf ? QStringLiteral("pdf") : QStringLiteral("xlsx");
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString oneri = QDir(klasor).filePath(
        _dosya_adi(baslik) + u'-' + tarih::bugun().toString(Qt::ISODate) + u'.' + uzanti);
    const QString secilen =
        kancalar::kayit_yeri_sec(ust, QStringLiteral("Raporu kaydet"), oneri,
                                 pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("Excel (*.xlsx)"));
    // An empty result means that no file was written: the user cancelled, refused to overwrite, or
    // writing failed.
    if (secilen.isEmpty())
        return QString();
    const QString yol = uzantili_yol(secilen, uzanti);
    // The dialog asked about overwriting the name it was given; the appended extension names
    // another file, which must not be replaced without asking.
    if (yol != secilen && QFileInfo::exists(yol) &&
        !kancalar::soru(ust, QStringLiteral("Raporu kaydet"),
                        QStringLiteral("\"%1\" zaten var. Üzerine yazılsın mı?").arg(QFileInfo(yol).fileName())))
        return QString();
    // Only write errors become a message here; other exceptions go on to the caller. The file is
    // opened after this block, so never after a failed write.
    try {
        if (pdf)
            raporlar::pdf_yaz(yol, baslik, alt_baslik, bolumler, yatay);
        else
            raporlar::excel_yaz(yol, baslik, alt_baslik, bolumler);
    } catch (const raporlar::YazmaHatasi& h) {
        kancalar::uyari(ust, QStringLiteral("Kaydedilemedi"), QStringLiteral("Dosya kaydedilemedi: ") + h.aciklama);
        return QString();
    }
    kancalar::dosyayi_ac(yol);
    return yol;
}

QToolButton* dugme(QWidget* ust, std::function<RaporVerisi()> veri_islevi, bool yatay)
{
    auto* d = new QToolButton(ust);
    d->setObjectName(QStringLiteral("dugme"));
    d->setText(QStringLiteral(" Dışa aktar"));
    dugme_adi_ver(d);
    d->setIcon(ikon(QStringLiteral("export")));
    d->setIconSize(QSize(16, 16));
    d->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    d->setFont(yazi(QStringLiteral("caption")));
    d->setCursor(Qt::PointingHandCursor);
    d->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(d);
    // The button may be moved to another parent and outlive `ust`, hence the guarded pointer; the
    // dialog then belongs to the button's window. The button is the context of both menu actions,
    // so `d` is valid whenever this runs.
    const auto kaydet_turu = [d, ust = QPointer<QWidget>(ust), veri_islevi, yatay](const QString& tur) {
        if (!veri_islevi)
            return;
        // Called at the moment of choice, not when the button is made, so the report reflects the
        // current filters and data.
        const RaporVerisi v = veri_islevi();
        kaydet(ust ? ust.data() : d->window(), tur, v.baslik, v.alt_baslik, v.bolumler, yatay);
    };
    menu->addAction(ikon(QStringLiteral("file-pdf")), QStringLiteral("PDF olarak kaydet"), d,
                    [kaydet_turu] { kaydet_turu(QStringLiteral("pdf")); });
    menu->addAction(ikon(QStringLiteral("table")), QStringLiteral("Excel olarak kaydet"), d,
                    [kaydet_turu] { kaydet_turu(QStringLiteral("excel")); });
    d->setMenu(menu);
    return d;
}

raporlar::Bolum tablo_bolumu(const QTableView* tablo, const std::optional<QString>& baslik,
                             const QList<int>& sag)
{
    // The table must already have a model; it is used without a check.
    const QAbstractItemModel* m = tablo->model();
    QList<int> sutunlar;
    QStringList basliklar;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (tablo->isColumnHidden(c))
            continue;
        // Holds the model's column numbers, while headings and row texts are counted without the
        // hidden columns. With column 1 of three hidden, position 1 in a row stands for model
        // column 2.
        sutunlar << c;
        basliklar << m->headerData(c, Qt::Horizontal).toString();
    }
    QList<QStringList> satirlar;
    satirlar.reserve(m->rowCount());
    for (int r = 0; r < m->rowCount(); ++r) {
        // A row hidden by a filter is not part of what the screen shows.
        if (tablo->isRowHidden(r))
            continue;
        QStringList satir;
        for (int c : sutunlar) {
            const QModelIndex i = m->index(r, c);
            const QString metin = i.data().toString();
            // The model's text wins; the widget in a cell is read only when that text is empty.
            const QWidget* w = metin.isEmpty() ? tablo->indexWidget(i) : nullptr;
            satir << (w ? bilesen_metni(w) : metin);
        }
        satirlar << satir;
    }
    // Action columns (no heading, only "Ödeme al" buttons) mean nothing on paper.
    for (qsizetype i = basliklar.size() - 1; i >= 0; --i) {
        if (!basliklar.at(i).isEmpty())
            continue;
        // True for a table without rows as well, so columns without a heading then disappear too.
        // A single cell with other text keeps the column.
        const bool bos = std::all_of(satirlar.cbegin(), satirlar.cend(), [i](const QStringList& s) {
            return s.at(i).isEmpty() || s.at(i) == ODEME_AL;
        });
        if (!bos)
            continue;
        // Heading and cells share the position `i` and must be removed together. Going from the
        // last column to the first keeps the positions still to be checked unchanged.
        basliklar.removeAt(i);
        for (QStringList& s : satirlar)
            s.removeAt(i);
    }
    raporlar::Bolum b;
    b.baslik = baslik;
    b.sutunlar = basliklar;
    for (const QStringList& s : satirlar) {
        QVariantList degerler;
        // Values go in as the displayed text, so numbers and dates keep the form they have on
        // screen.
        for (const QString& m : s)
            degerler << m;
        b.satirlar << degerler;
    }
    b.sag = sag;
    return b;
}

} // namespace disari_aktar

/*
 * Colours citations in a text document, takes the colours off again, and shows cited statute
 * articles in a dialog. Marking and unmarking share one colour table: a mark is recognised later
 * by its background colour alone, so both have to go by that table. The same citation records can
 * be turned into article requests, and the dialog makes one card for each request and fills it by
 * its index when the answer arrives. A citation selected in the editor takes another way in: the
 * server first resolves the text to a law and article, then the dialog opens with that single
 * request.
 */
#include "yapay_zeka/atiflar.h"

#include "hata_metinleri.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "stil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace yz {

// Each key that vurgu_anahtari can return needs an entry here, because vurgula reads the table
// with value(), which quietly gives a default entry for an unknown key. The colours also serve
// atif_vurgusu_mu as the sign of a mark.
const QMap<QString, VurguRengi>& VURGU()
{
    static const QMap<QString, VurguRengi> v{
        {QStringLiteral("kanun"),
         {QStringLiteral("vurgu-dogrulanmadi"), QStringLiteral("Kanun maddesi: madde metniyle karşılaştır")}},
        {QStringLiteral("karar_var"), {QStringLiteral("vurgu-karar-var"), QStringLiteral("Kütüphanende bulunan karar")}},
        {QStringLiteral("karar_yok"),
         {QStringLiteral("vurgu-karar-yok"), QStringLiteral("Kütüphanende BULUNAMAYAN karar: doğrula ya da sil")}},
    };
    return v;
}

// The kind is tested before the verification flag, so a statute citation gets the "kanun" colour
// whatever its "dogrulandi" says; the flag only separates the other citations.
QString vurgu_anahtari(const Kayit& atif)
{
    if (kayit::metin(atif, "tur") == QLatin1String("kanun"))
        return QStringLiteral("kanun");
    return kayit::mantik(atif, "dogrulandi") ? QStringLiteral("karar_var") : QStringLiteral("karar_yok");
}

// The same article cited in two different wordings counts as two requests, since the cited text is
// compared too.
bool operator==(const MaddeIstegi& a, const MaddeIstegi& b)
{
    return a.kanun == b.kanun && a.madde == b.madde && a.metin == b.metin && a.ad == b.ad;
}

// These articles have a fixed display name, and their cited text stays empty until
// taslak_madde_istekleri fills it in on its own copies.
const QList<MaddeIstegi>& UYARI_MADDELERI()
{
    static const QList<MaddeIstegi> m{
        {QStringLiteral("AVK"), QStringLiteral("34"), QString(), QStringLiteral("Avukatlık Kanunu m. 34")},
        {QStringLiteral("KVKK"), QStringLiteral("9"), QString(), QStringLiteral("KVKK m. 9")},
    };
    return m;
}

// ---------------------------------------------------------------------------------------------
// Marks

namespace atif_ic {

// Case folding for finding citations: Turkish capitals fold like the rest ("YARGITAY" finds
// "Yargıtay"), and the dotted and dotless i count as one letter, since a citation typed on
// another keyboard often has the other one. One character for one, so positions stay.
QString katla(const QString& metin)
{
    QString k = metin;
    for (QChar& c : k) {
        const char16_t u = c.unicode();
        // These four letters are caught before toCaseFolded, which would keep the dotless one
        // apart from i. "YARGITAY" and "Yargıtay" both become "yargitay", with 8 characters before
        // and after.
        if (u == u'I' || u == u'i' || u == u'\u0130' || u == u'\u0131')
            c = u'i';
        else
            c = c.toCaseFolded();
    }
    return k;
}

} // namespace atif_ic

// Adds marks for each citation in turn and does not remove earlier ones. Where two citations cover
// the same characters, the later one in the list sets the colour and the tooltip.
void vurgula(QTextDocument* belge, const Kayit& atiflar)
{
    if (!belge || !atiflar.is_array())
        return;
    QTextCursor duzen(belge);
    bool basladi = false;
    for (const Kayit& atif : atiflar) {
        if (!atif.is_object())
            continue;
        const QString aranan = atif_ic::katla(kayit::metin(atif, "metin"));
        // A blank text would match everywhere.
        if (aranan.trimmed().isEmpty())
            continue;
        const VurguRengi v = VURGU().value(vurgu_anahtari(atif));
        QTextCharFormat bicim;
        bicim.setBackground(renk_q(v.renk));
        bicim.setToolTip(v.ipucu);
        // Like the document's own search: within paragraphs, each hit continuing after the last.
        for (QTextBlock b = belge->begin(); b.isValid(); b = b.next()) {
            const QString metin_ = atif_ic::katla(b.text());
            // The index in the folded text is also the index in the paragraph, since folding keeps
            // the length. A search text of 3 characters found at 10 continues at 13, so hits do
            // not overlap, and the blank check above ensures that the search moves forward.
            for (qsizetype i = metin_.indexOf(aranan); i >= 0; i = metin_.indexOf(aranan, i + aranan.size())) {
                // The edit block is opened at the first hit, so a call without hits leaves the
                // undo history alone, and all marks of one call are undone in one step.
                if (!basladi) {
                    duzen.beginEditBlock();
                    basladi = true;
                }
                QTextCursor c(belge);
                c.setPosition(b.position() + int(i));
                c.setPosition(b.position() + int(i + aranan.size()), QTextCursor::KeepAnchor);
                // Merging changes only the background and the tooltip; bold, italics and font of
                // the text stay.
                c.mergeCharFormat(bicim);
            }
        }
    }
    if (basladi)
        duzen.endEditBlock();
}

namespace atif_ic {

// Goes by colour alone: a background in one of the table's colours counts as a mark, however it
// got there. A fragment without a background property or without a brush is ruled out first.
bool atif_vurgusu_mu(const QTextCharFormat& bicim)
{
    if (!bicim.hasProperty(QTextFormat::BackgroundBrush))
        return false;
    const QBrush firca = bicim.background();
    if (firca.style() == Qt::NoBrush)
        return false;
    // Drops the alpha byte on both sides of the comparison: 0xFFFFEEAA and 0x80FFEEAA both become
    // 0x00FFEEAA and count as equal.
    const QRgb rgb = firca.color().rgb() & 0x00FFFFFF;
    for (const VurguRengi& v : VURGU())
        if ((renk_q(v.renk).rgb() & 0x00FFFFFF) == rgb)
            return true;
    return false;
}

} // namespace atif_ic

// Removes the marks in one undo step and returns the number of text fragments changed, not of
// citations: a marked citation that is half bold consists of two fragments and counts as 2.
int vurgulari_kaldir(QTextDocument* belge)
{
    if (!belge)
        return 0;
    struct Parca
    {
        int bas;
        int uzunluk;
        QTextCharFormat bicim;
    };
    // Collected first and changed afterwards, because a new format can merge neighbouring
    // fragments and upset the iterators of a running loop. Positions stay right, as only formats
    // change and no text.
    std::vector<Parca> parcalar;
    for (QTextBlock b = belge->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid() && atif_ic::atif_vurgusu_mu(f.charFormat()))
                parcalar.push_back({f.position(), f.length(), f.charFormat()});
        }
    if (parcalar.empty())
        return 0;
    QTextCursor c(belge);
    c.beginEditBlock();
    for (Parca& p : parcalar) {
        p.bicim.clearBackground();
        p.bicim.setToolTip(QString());
        c.setPosition(p.bas);
        c.setPosition(p.bas + p.uzunluk, QTextCursor::KeepAnchor);
        // Replaces the whole format instead of merging, since a merge cannot take a property away.
        // The copy in p.bicim carries the rest of the formatting along.
        c.setCharFormat(p.bicim);
    }
    c.endEditBlock();
    return int(parcalar.size());
}

// The original keeps its marks; only the clone is changed. A null document gives an empty one, so
// the caller always gets a document, and owns it.
std::unique_ptr<QTextDocument> vurgusuz_kopya(const QTextDocument* belge)
{
    if (!belge)
        return std::make_unique<QTextDocument>();
    std::unique_ptr<QTextDocument> kopya(belge->clone());
    // clone() leaves the page margin behind.
    kopya->setDocumentMargin(belge->documentMargin());
    vurgulari_kaldir(kopya.get());
    return kopya;
}

// Takes the statute citations that name a law and adds the fixed warning articles to them. Two
// statute citations and one court decision give 2 + 2 = 4 requests; without usable citations the
// two fixed ones remain. Repeated citations are kept, each as its own request.
QList<MaddeIstegi> taslak_madde_istekleri(const Kayit& atiflar)
{
    QList<MaddeIstegi> istekler;
    if (atiflar.is_array())
        for (const Kayit& a : atiflar) {
            if (!a.is_object() || kayit::metin(a, "tur") != QLatin1String("kanun"))
                continue;
            const QString kanun = kayit::metin(a, "kanun").trimmed();
            if (kanun.isEmpty())
                continue;
            istekler << MaddeIstegi{kanun, kayit::metin(a, "madde").trimmed(), kayit::metin(a, "metin"), QString()};
        }
    // The loop variable is a copy, so the shared list keeps its empty text.
    for (MaddeIstegi m : UYARI_MADDELERI()) {
        m.metin = QStringLiteral("uyarıda");
        istekler << m;
    }
    return istekler;
}

// ---------------------------------------------------------------------------------------------
// The statute text dialog

namespace atif_ic {

// Takes the fixed name first, then the wording of the citation, and only then builds one: law
// "TCK" and article "89" give "TCK m. 89".
QString madde_adi(const MaddeIstegi& m)
{
    if (!m.ad.isEmpty())
        return m.ad;
    if (!m.metin.trimmed().isEmpty())
        return m.metin.trimmed();
    return m.kanun + QStringLiteral(" m. ") + m.madde;
}

// An address in which no host can be found gets the name of the statute site instead.
QString host_adi(const QString& adres)
{
    const QString h = QUrl(adres).host();
    return h.isEmpty() ? MEVZUAT_SITESI : h;
}

} // namespace atif_ic

// Makes the cards in the order of istekler_, so kartlar_[i] belongs to istekler_[i]; getir and
// geldi depend on that pairing. Each card shows a loading title until its own answer or error
// replaces it.
MaddeDiyalogu::MaddeDiyalogu(QWidget* ust, const QList<MaddeIstegi>& istekler)
    : QDialog(ust), istekler_(istekler)
{
    setObjectName(QStringLiteral("madde_diyalogu"));
    setWindowTitle(QStringLiteral("Kanun maddeleri · ") + MEVZUAT_SITESI);
    resize(820, 680);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(20, 18, 20, 16);
    d->setSpacing(10);
    d->addWidget(etiket(QStringLiteral("Kanun maddeleri"), QStringLiteral("section")));
    d->addWidget(etiket(QStringLiteral("Metinler resmî kaynaktan (T.C. Cumhurbaşkanlığı Mevzuat Bilgi Sistemi, %1) "
                                       "alınır; yapay zekâ kullanılmaz. Dilekçedeki kullanımı madde metniyle "
                                       "karşılaştır.")
                            .arg(MEVZUAT_SITESI),
                        QStringLiteral("caption"), true, true));

    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("madde_listesi"));
    auto* liste = new QVBoxLayout(icerik);
    liste->setContentsMargins(0, 0, 0, 0);
    liste->setSpacing(10);
    if (istekler_.isEmpty()) {
        bos_metin_ = etiket(QStringLiteral("Bu yazıda tanınan kanun maddesi atfı yok."), QStringLiteral("body"), true, true);
        liste->addWidget(bos_metin_);
    }
    for (const MaddeIstegi& m : istekler_) {
        auto* kart = new QFrame;
        kart->setObjectName(QStringLiteral("kart"));
        auto* k = new QVBoxLayout(kart);
        k->setContentsMargins(14, 12, 14, 12);
        k->setSpacing(6);
        Kart parca;
        parca.baslik = etiket(atif_ic::madde_adi(m) + QStringLiteral(" · yükleniyor…"), QStringLiteral("body-strong"), false, true);
        // Title and article text come from outside, so they are shown as plain text and markup in
        // them is not interpreted.
        parca.baslik->setTextFormat(Qt::PlainText);
        parca.metin = etiket(QString(), QStringLiteral("body"), false, true);
        parca.metin->setTextFormat(Qt::PlainText);
        parca.metin->setTextInteractionFlags(Qt::TextSelectableByMouse);
        parca.metin->setAccessibleName(QStringLiteral("Madde metni"));
        parca.kaynak = etiket(QString(), QStringLiteral("caption"), true, true);
        parca.kaynak->setTextFormat(Qt::RichText);
        // Has to stay off: a label that opens links itself does not emit linkActivated, and the
        // handler below would not be called.
        parca.kaynak->setOpenExternalLinks(false);
        parca.kaynak->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        parca.kaynak->setAccessibleName(QStringLiteral("Kaynak"));
        connect(parca.kaynak, &QLabel::linkActivated, this, [](const QString& adres) {
            kancalar::disarida_ac(QUrl(adres));
        });
        // The empty text and source lines take no room until the article arrives.
        parca.metin->hide();
        parca.kaynak->hide();
        k->addWidget(parca.baslik);
        k->addWidget(parca.metin);
        k->addWidget(parca.kaynak);
        liste->addWidget(kart);
        kartlar_ << parca;
    }
    liste->addStretch(1);

    auto* kaydirma = new QScrollArea;
    kaydirma->setObjectName(QStringLiteral("madde_kaydirma"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(icerik);
    d->addWidget(kaydirma, 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"));
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setDefault(true);
    dugme_adi_ver(kapat);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    alt->addWidget(kapat);
    d->addLayout(alt);

    // The requests start only after all cards exist, as each answer writes into its card.
    for (int i = 0; i < istekler_.size(); ++i)
        getir(i);
}

// The flag is set before closing because answers may still arrive between closing and deletion;
// geldi and the error handler then leave the cards alone.
void MaddeDiyalogu::done(int sonuc)
{
    kapandi_ = true;
    QDialog::done(sonuc);
}

void MaddeDiyalogu::getir(int sira)
{
    const MaddeIstegi m = istekler_[sira];
    ApiIstemcisiPtr api = oturum().api;
    calistir(
        this,
        [api, m] {
            // Checked inside the task, so that a session without a server takes the same error
            // path as a failed request and shows up in the card's title.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->mevzuat_madde(m.kanun, m.madde);
        },
        [this, sira](Kayit madde) { geldi(sira, madde); },
        [this, sira](const Hata& h) {
            if (kapandi_)
                return;
            // Only this card's title changes; the other requests go on independently.
            kartlar_[sira].baslik->setText(atif_ic::madde_adi(istekler_[sira]) + QStringLiteral(" · ") + gosterilecek_metin(h));
        });
}

// Fills one card. The title is made of law and article, then the article's heading if there is
// one, then the wording used in the document in brackets. If the answer has no article number, the
// requested one is used.
void MaddeDiyalogu::geldi(int sira, const Kayit& madde)
{
    if (kapandi_)
        return;
    const MaddeIstegi& m = istekler_[sira];
    const Kart& k = kartlar_[sira];
    QString baslik = kayit::metin(madde, "kanun_adi") + QStringLiteral(" m. ") + kayit::metin(madde, "madde", m.madde);
    if (const QString b = kayit::metin(madde, "baslik").trimmed(); !b.isEmpty())
        baslik += QStringLiteral(" · ") + b;
    if (!m.metin.trimmed().isEmpty())
        baslik += QStringLiteral("   (yazıda: «") + m.metin.trimmed() + QStringLiteral("»)");
    k.baslik->setText(baslik);
    k.metin->setText(kayit::metin(madde, "metin"));
    k.metin->setVisible(!k.metin->text().isEmpty());
    const QString kaynak = kayit::metin(madde, "kaynak");
    QString alt;
    // Only web addresses become links: an address from outside never opens a local program.
    const QUrl adres(kaynak);
    // The three values go in with a single arg call, which replaces all markers in one pass; with
    // chained calls a sequence such as %20 in the encoded address could be taken for a marker.
    // Address and host are escaped because this label shows rich text.
    if (adres.isValid() && (adres.scheme() == QLatin1String("https") || adres.scheme() == QLatin1String("http")))
        alt = QStringLiteral("Kaynak: <a href=\"%1\" style=\"color:%3;\">%2</a>")
                  .arg(adres.toString(QUrl::FullyEncoded).toHtmlEscaped(), atif_ic::host_adi(kaynak).toHtmlEscaped(),
                       renk(QStringLiteral("brand")));
    else
        alt = QStringLiteral("Kaynak: ") + MEVZUAT_SITESI.toHtmlEscaped();
    if (const QString alindi = kayit::metin(madde, "alindi").trimmed(); !alindi.isEmpty())
        alt += QStringLiteral(" · ") + alindi.toHtmlEscaped() + QStringLiteral(" tarihli kopya");
    k.kaynak->setText(alt);
    k.kaynak->show();
}

// Returns at once, while the dialog is still open. It deletes itself on closing, so the caller
// must not use the pointer after that.
MaddeDiyalogu* madde_diyalogu_ac(QWidget* ust, const QList<MaddeIstegi>& istekler)
{
    auto* d = new MaddeDiyalogu(ust, istekler);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

void secili_maddeyi_goster(QWidget* ust, QTextEdit* sayfa)
{
    if (!sayfa)
        return;
    QString secili = sayfa->textCursor().selectedText();
    // A selection across lines contains Unicode separators instead of line feeds. As spaces they
    // leave one line: "TCK", paragraph break, "m. 89" becomes "TCK m. 89".
    secili.replace(QChar::ParagraphSeparator, u' ').replace(QChar::LineSeparator, u' ');
    secili = secili.trimmed();
    const QString baslik = QStringLiteral("Kanun maddesi");
    if (secili.isEmpty()) {
        kancalar::bilgi(ust, baslik, QStringLiteral("Önce yazıdaki atfı seç (ör. \"TCK m. 89\")."));
        return;
    }
    ApiIstemcisiPtr api = oturum().api;
    // The parent may be destroyed before the answer comes; this pointer then turns null instead of
    // dangling.
    QPointer<QWidget> ust_ptr(ust);
    calistir(
        ust,
        [api, secili] {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->mevzuat_atif(secili);
        },
        [ust_ptr, secili, baslik](Kayit cevap) {
            const QString kanun = kayit::metin(cevap, "kanun").trimmed();
            // An answer without a law means that the selection was not recognised as a citation,
            // so a message appears and no dialog opens.
            if (kanun.isEmpty()) {
                kancalar::bilgi(ust_ptr, baslik, metin(QStringLiteral("mevzuat_atif_yok")));
                return;
            }
            // The selected text goes along as the cited wording: it is the card's title while
            // loading and stands in the brackets afterwards.
            madde_diyalogu_ac(ust_ptr, {MaddeIstegi{kanun, kayit::metin(cevap, "madde").trimmed(), secili, QString()}});
        },
        [ust_ptr, baslik](const Hata& h) { kancalar::bilgi(ust_ptr, baslik, gosterilecek_metin(h)); });
}

} // namespace yz

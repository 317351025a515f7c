/*
 * Takes a lawyer's account of a case to a finished draft, then turns that draft into HTML for a
 * page. The entry function asks the server for the AI status, builds the list of petition kinds
 * from it and opens the dialog. The dialog checks the input, sends it as a task and stores the
 * answer before accepting, which hands the result to the caller's callback. Two flags steer the
 * dialog: one marks a request under way, the other a closed dialog whose late answer must be
 * dropped. The HTML builder needs only the draft record and keeps no state.
 */
#include "yapay_zeka/taslak.h"

#include "hata_metinleri.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "ortak/secici.h"
#include "oturum.h"
#include "stil.h"
#include "yapay_zeka/yz_ortak.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace yz {

namespace taslak_ic {

const QString YZ_BASLIGI = QStringLiteral("Yapay zekâ");
const QString YAZ_METNI = QStringLiteral(" Taslağı yaz");
const QString YAZILIYOR_METNI = QStringLiteral(" Yazılıyor… (30–90 sn)");

// The kinds of the status answer: a record key → name in display order.
Secenekler taslak_turleri(const Kayit& durum)
{
    // Keys and names are trimmed, entries with a blank key are dropped, and a blank name falls
    // back to its key. The list never comes back empty: without a usable kind it holds the single
    // entry "diger", so the dialog has something to select.
    Secenekler turler;
    const Kayit t = kayit::alt(durum, "dilekce_turleri");
    for (auto it = t.begin(); it != t.end(); ++it) {
        const QString anahtar = qs(it.key()).trimmed();
        const QString ad = kayit::deger_metni(it.value()).trimmed();
        if (!anahtar.isEmpty())
            turler.append({anahtar, ad.isEmpty() ? anahtar : ad});
    }
    if (turler.isEmpty())
        turler.append({QStringLiteral("diger"), QStringLiteral("Diğer")});
    return turler;
}

} // namespace taslak_ic

void taslak_penceresi(QWidget* ust, const std::optional<QString>& dosya_id, TaslakBitti bitti)
{
    // The client is taken from the session here and captured, so the task itself does not reach
    // into oturum(). A missing client is thrown as an error inside the task and so ends up in the
    // same error handler as a failed call.
    ApiIstemcisiPtr api = oturum().api;
    QPointer<QWidget> ust_ptr(ust);
    calistir(
        ust,
        [api] {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->yz_durum();
        },
        [ust_ptr, dosya_id, bitti](Kayit durum) {
            // Only this pair of flags stops the dialog: AI not open and reserved for lawyers. With
            // "acik" false and "yalniz_avukat" false the dialog still opens.
            if (!kayit::mantik(durum, "acik") && kayit::mantik(durum, "yalniz_avukat")) {
                kancalar::bilgi(ust_ptr, taslak_ic::YZ_BASLIGI, metin(QStringLiteral("yz_yalniz_avukat")));
                return;
            }
            auto* d = new TaslakDiyalogu(ust_ptr, dosya_id, taslak_ic::taslak_turleri(durum));
            d->setAttribute(Qt::WA_DeleteOnClose);
            // Runs on acceptance only, so a cancelled dialog never reaches the callback. It reads
            // `sonuc` from the dialog, which is why yaz() must fill that field before it calls
            // accept().
            QObject::connect(d, &QDialog::accepted, d, [d, bitti] {
                if (d->sonuc && bitti)
                    bitti(*d->sonuc);
            });
            d->open();
        },
        [ust_ptr](const Hata& h) { hata_goster(ust_ptr, h); });
}

TaslakDiyalogu::TaslakDiyalogu(QWidget* ust, const std::optional<QString>& dosya_id, const Secenekler& turler)
    : QDialog(ust)
{
    setObjectName(QStringLiteral("taslak_diyalogu"));
    setWindowTitle(QStringLiteral("Yapay zekâyla dilekçe yaz"));
    resize(720, 620);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(22, 18, 22, 16);
    d->setSpacing(12);

    auto* ust_satir = new QHBoxLayout;
    ust_satir->addWidget(etiket(QStringLiteral("Yapay zekâyla dilekçe yaz"), QStringLiteral("section")));
    ust_satir->addStretch(1);
    ust_satir->addWidget(yz_cipi());
    d->addLayout(ust_satir);

    tur_kutusu = new Secici(false, std::nullopt, QStringLiteral("Tür"));
    tur_kutusu->setObjectName(QStringLiteral("tur"));
    // The shown name is the item's text and the kind key its data; yaz() sends the data, so names
    // can change without touching the request.
    for (const auto& [anahtar, ad] : turler)
        tur_kutusu->addItem(ad, anahtar);
    if (tur_kutusu->count() > 0)
        tur_kutusu->setCurrentIndex(0);
    dosya_secici = new DosyaSecici(dosya_id && !dosya_id->isEmpty() ? dosya_id : std::nullopt);
    dosya_secici->setObjectName(QStringLiteral("dosya"));
    d->addWidget(yan_yana({alan(QStringLiteral("Ne yazılacak?"), tur_kutusu),
                           alan(QStringLiteral("Dosya (isteğe bağlı)"), dosya_secici)},
                          {1, 2}));

    anlatim = new QPlainTextEdit;
    anlatim->setObjectName(QStringLiteral("anlatim"));
    anlatim->setFont(yazi(QStringLiteral("body")));
    // Tab moves on to the next field instead of typing a tab character, so the form can be walked
    // through by keyboard.
    anlatim->setTabChangesFocus(true);
    anlatim->setPlaceholderText(
        QStringLiteral("Olayı kendi cümlelerinle anlat: ne oldu, müvekkil ne dedi, elinde hangi deliller var, ne "
                       "istiyorsun.\n\nÖrnek: Müvekkilim 3 Eylül'de kavşakta kırmızı ışıkta duran araca arkadan "
                       "çarpan araçtaki yolcuydu. Kolluk ifadesinde sürücüyü tanımadığını söyledi. Savcılık bizden "
                       "yazılı savunma istedi; müvekkilin kusuru olmadığını, yalnız yolcu olduğunu anlatan bir "
                       "savunma yaz."));
    QWidget* anlatim_alani = alan(QStringLiteral("Anlatım"), anlatim);
    d->addWidget(anlatim_alani, 1);

    d->addWidget(etiket(QStringLiteral("Dosya seçersen mahkeme, taraflar, evrak akışı ve notlar kendiliğinden eklenir. "
                                       "Karar künyesi yalnız Kütüphane'ndeki kararlardan yazılır; metindeki kanun "
                                       "maddeleri sarı, kütüphanede bulunmayan karar kırmızı vurgulanır. Bilinmeyen "
                                       "bilgi için [köşeli ayraçla] yer bırakılır."),
                        QStringLiteral("caption"), true, true));

    auto* alt = new QHBoxLayout;
    alt->setSpacing(8);
    alt->addStretch(1);
    vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    vazgec->setObjectName(QStringLiteral("vazgec"));
    // Push buttons in a QDialog are auto-default, so Enter in another field could press one. Both
    // buttons switch this off, so that a long request is not started by a stray Enter.
    vazgec->setAutoDefault(false);
    dugme_adi_ver(vazgec);
    alt->addWidget(vazgec);
    yaz_dugmesi = new QPushButton(ikon(QStringLiteral("sparkle"), QStringLiteral("on-brand")), taslak_ic::YAZ_METNI);
    yaz_dugmesi->setObjectName(QStringLiteral("birincil"));
    yaz_dugmesi->setAutoDefault(false);
    // The name stays "Taslağı yaz" while writing; the state is read from the description.
    dugme_adi_ver(yaz_dugmesi);
    alt->addWidget(yaz_dugmesi);
    d->addLayout(alt);

    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(yaz_dugmesi, &QPushButton::clicked, this, &TaslakDiyalogu::yaz);
    anlatim->setFocus();
}

void TaslakDiyalogu::dugmeyi_ac()
{
    // Undoes what yaz() set when it started a request. Called on the paths where the dialog stays
    // open, after an error or an answer without a draft, so the lawyer can try again with the text
    // still in place.
    yaziyor_ = false;
    yaz_dugmesi->setEnabled(true);
    yaz_dugmesi->setText(taslak_ic::YAZ_METNI);
    yaz_dugmesi->setAccessibleDescription(QString());
}

void TaslakDiyalogu::done(int sonuc_)
{
    // Accepting and rejecting both pass through here, so this one place marks the dialog as closed
    // for the callbacks of yaz(). The flag is set before the base call, which sends out the
    // closing signals.
    kapandi_ = true;
    QDialog::done(sonuc_);
}

void TaslakDiyalogu::yaz()
{
    // yaz() is public, so the disabled button alone would not keep a second request from starting
    // while one runs.
    if (yaziyor_)
        return;
    const QString metin_ = anlatim->toPlainText().trimmed();
    // The length is taken after trimming, so blanks at the ends do not count: 19 characters are
    // refused, 20 are sent. This return comes before any state changes, so the button stays
    // usable.
    if (metin_.size() < ASGARI_ANLATIM) {
        kancalar::bilgi(this, taslak_ic::YZ_BASLIGI, metin(QStringLiteral("yz_anlatim_kisa")));
        anlatim->setFocus();
        return;
    }
    QString tur_ = tur_kutusu->currentData().toString();
    if (tur_.isEmpty())
        tur_ = QStringLiteral("diger");
    const std::optional<QString> secili = dosya_secici->secili();
    // An empty id and the picker's YENI entry both count as no case file; only the id of an
    // existing choice is sent.
    const std::optional<QString> dosya_id =
        secili && !secili->isEmpty() && *secili != DosyaSecici::YENI ? secili : std::nullopt;
    yaziyor_ = true;
    // Left true from an earlier closing, this flag would make both callbacks below drop the answer
    // of the new request.
    kapandi_ = false;
    yaz_dugmesi->setEnabled(false);
    yaz_dugmesi->setText(taslak_ic::YAZILIYOR_METNI);
    yaz_dugmesi->setAccessibleDescription(QStringLiteral("Yazılıyor"));
    ApiIstemcisiPtr api = oturum().api;
    // The task works on copies of the text, kind and case id, so it reads no widgets and later
    // edits in the form do not alter the request.
    calistir(
        this,
        [api, metin_, tur_, dosya_id] {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->yz_taslak(metin_, tur_, dosya_id);
        },
        [this, dosya_id](Kayit cevap) {
            // Closed meanwhile: the lawyer gave up on this draft.
            if (kapandi_)
                return;
            const Kayit taslak = kayit::alt(cevap, "taslak");
            // The draft must be present, an object and not empty. Anything else counts as no
            // answer: the form opens again and the code in "hata", if there is one, picks the
            // message.
            if (!kayit::var(cevap, "taslak") || !cevap["taslak"].is_object() || taslak.empty()) {
                dugmeyi_ac();
                cevapsiz_goster(this, kayit::metin(cevap, "hata"));
                return;
            }
            Kayit s = cevap;
            // The key is always written, with null for no case file. The value is the id captured
            // at sending, not the picker's present choice, which may have changed during the wait.
            s["dosya_id"] = dosya_id ? Kayit(ss(*dosya_id)) : Kayit(nullptr);
            sonuc = s;
            yaziyor_ = false;
            accept();
        },
        [this](const Hata& h) {
            if (kapandi_)
                return;
            dugmeyi_ac();
            hata_goster(this, h);
        });
}

// ---------------------------------------------------------------------------------------------
// Draft HTML

namespace taslak_ic {

// Heading lines and the empty paragraphs that space them: no margins, as in the letterhead.
QString taslak_paragrafi(const QString& icerik, const QString& hiza)
{
    // Both values go into one arg() call, so a "%1" inside the draft's text stays as it is;
    // chained calls would replace it. `icerik` is inserted as HTML, so callers escape plain text
    // first.
    return QStringLiteral("<p align=\"%1\" style=\"margin-top:0px; margin-bottom:0px;\">%2</p>").arg(hiza, icerik);
}

// Body paragraphs keep a small gap below, so that the model's paragraphs do not run together.
QString govde_paragrafi(const QString& icerik, const QString& hiza, const QString& ek_stil = {})
{
    // `ek_stil` lands straight after "margin-bottom:8px;" within the same style attribute, so it
    // must be made of complete declarations, such as " margin-left:24px;".
    return QStringLiteral("<p align=\"%1\" style=\"margin-top:0px; margin-bottom:8px;%3\">%2</p>")
        .arg(hiza, icerik, ek_stil);
}

} // namespace taslak_ic

QString taslak_html(const Kayit& taslak, const QString& baslik)
{
    const QString bos = taslak_ic::taslak_paragrafi(QStringLiteral("&nbsp;"), QStringLiteral("left"));
    QStringList parcalar;
    // A letterhead takes the place of the salutation: "hitap" is not even read then. The
    // letterhead goes in unescaped because it is already HTML, while the draft's own texts are
    // escaped.
    if (!baslik.trimmed().isEmpty()) {
        parcalar << baslik;
    } else {
        const QString hitap = kayit::metin(taslak, "hitap").trimmed();
        if (!hitap.isEmpty())
            parcalar << taslak_ic::taslak_paragrafi(QStringLiteral("<b>") + hitap.toHtmlEscaped() + QStringLiteral("</b>"),
                                         QStringLiteral("center"))
                     << bos;
    }
    const QString konu = kayit::metin(taslak, "konu").trimmed();
    if (!konu.isEmpty())
        parcalar << taslak_ic::taslak_paragrafi(QStringLiteral("<b>KONU</b> : ") + konu.toHtmlEscaped(), QStringLiteral("left"))
                 << bos;
    for (const Kayit& b : kayit::liste(taslak, "bloklar")) {
        if (!b.is_object())
            continue;
        const QString tur_ = kayit::metin(b, "tur");
        const QString metin_ = kayit::metin(b, "metin").toHtmlEscaped();
        if (tur_ == QLatin1String("baslik")) {
            // Puts one empty paragraph before a heading without doubling it. After the subject
            // line the last part is already `bos`, so a heading there adds none; after a "madde"
            // it adds one. The isEmpty() test must come first, since back() needs a non-empty
            // list.
            if (parcalar.isEmpty() || parcalar.back() != bos)
                parcalar << bos;
            parcalar << taslak_ic::taslak_paragrafi(QStringLiteral("<b>") + metin_ + QStringLiteral("</b>"), QStringLiteral("left"));
        } else if (tur_ == QLatin1String("madde")) {
            parcalar << taslak_ic::govde_paragrafi(metin_, QStringLiteral("justify"), QStringLiteral(" margin-left:24px;"));
        } else if (tur_ == QLatin1String("sag")) {
            parcalar << taslak_ic::govde_paragrafi(metin_, QStringLiteral("right"));
        } else {
            // An unknown or missing kind ends here as an ordinary justified paragraph, so its text
            // is not lost.
            parcalar << taslak_ic::govde_paragrafi(metin_, QStringLiteral("justify"));
        }
    }
    return parcalar.join(u'\n');
}

} // namespace yz

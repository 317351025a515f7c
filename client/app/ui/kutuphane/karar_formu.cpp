/*
 * Builds the form for one decision, fills it from an existing record and turns the fields back
 * into a record to send. The constructor creates the fields, chooses a default court and then lets
 * doldur() overwrite it when a decision is edited. The court decides which of two chamber fields
 * counts: daireyi_ayarla() shows the right one, and doldur() and veri() make the same distinction
 * when they write and read it. kaydet_islevi() binds the collected record to the server call, and
 * done() tells the PDF field how the dialog ended.
 */
#include "kutuphane/karar_formu.h"

#include "belge/belge_alani.h"
#include "kutuphane.h"
#include "ortak/bilesenler.h"
#include "ortak/coklu_secici.h"
#include "oturum.h"
#include "tarih.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The courts of the reference map in its order; without reference data the keys the program
// knows, named by their keys.
Secenekler karar_mahkeme_secenekleri(const QString& kendi)
{
    Secenekler s;
    const Kayit ref = kayit::alt(oturum().referans, "karar_mahkemeleri");
    for (const QString& a : kayit::anahtarlar(ref))
        s.append({a, kayit::metin(ref, ss(a))});
    if (s.isEmpty())
        for (const QString& a : kutuphane::MAHKEMELER())
            s.append({a, kutuphane::mahkeme_adi(a)});
    // An older record's court that the reference no longer names keeps its choice.
    if (!kendi.isEmpty() && std::none_of(s.begin(), s.end(), [&](const auto& p) { return p.first == kendi; }))
        s.append({kendi, kutuphane::mahkeme_adi(kendi)});
    return s;
}

// The name is both value and label, so what kutu_degeri() returns for the box can go into "daire"
// as it is.
Secenekler karar_yargitay_daireleri()
{
    Secenekler s;
    for (const QString& d : kayit::metinler(oturum().referans, "yargitay_daireleri"))
        s.append({d, d});
    return s;
}

// Blank input becomes null, not an empty string: "  2024/1234 " gives "2024/1234" and "   " gives
// null. veri() relies on this when it checks whether anything was filled in.
Kayit kirpik_ya_da_bos(const QString& metin)
{
    const QString t = metin.trimmed();
    return t.isEmpty() ? Kayit(nullptr) : Kayit(ss(t));
}

const QString KARAR_YARGITAY = QStringLiteral("yargitay");

} // namespace

KararFormu::KararFormu(const std::optional<Kayit>& mevcut_, QWidget* ust)
    : FormDiyalogu(mevcut_ ? QStringLiteral("Kararı düzenle") : QStringLiteral("Karar ekle"), 620, ust)
{
    // Needed before the first field is made, because the court list below must include the
    // record's own court.
    mevcut = mevcut_;

    mahkeme_kutusu = secim_kutusu(karar_mahkeme_secenekleri(mevcut ? kayit::metin(*mevcut, "mahkeme") : QString()));
    alan_adi_ver(mahkeme_kutusu, QStringLiteral("Mahkeme"));
    daire_kutusu = secim_kutusu(karar_yargitay_daireleri(), QStringLiteral("Daire seç"));
    alan_adi_ver(daire_kutusu, QStringLiteral("Daire"));
    daire_metni = new QLineEdit;
    alan_adi_ver(daire_metni, QStringLiteral("Daire"));
    // Both chamber fields sit in one container under one label, so switching between them leaves
    // the rest of the form in place.
    auto* daire_kabi = new QWidget;
    daire_kabi->setObjectName(QStringLiteral("saydam"));
    auto* dk = new QVBoxLayout(daire_kabi);
    dk->setContentsMargins(0, 0, 0, 0);
    dk->setSpacing(0);
    dk->addWidget(daire_kutusu);
    dk->addWidget(daire_metni);
    govde->addWidget(yan_yana({alan(QStringLiteral("Mahkeme"), mahkeme_kutusu), alan(QStringLiteral("Daire"), daire_kabi)},
                              {2, 3}));

    esas_no = new QLineEdit;
    esas_no->setPlaceholderText(QStringLiteral("2024/1234"));
    alan_adi_ver(esas_no, QStringLiteral("Esas no"));
    karar_no = new QLineEdit;
    karar_no->setPlaceholderText(QStringLiteral("2025/567"));
    alan_adi_ver(karar_no, QStringLiteral("Karar no"));
    karar_tarihi = new TarihKutusu(true);
    karar_tarihi->ayarla(std::nullopt);
    alan_adi_ver(karar_tarihi, QStringLiteral("Karar tarihi"));
    govde->addWidget(yan_yana({alan(QStringLiteral("Esas no"), esas_no), alan(QStringLiteral("Karar no"), karar_no),
                               alan(QStringLiteral("Karar tarihi"), karar_tarihi)}));

    kisa_ad = new QLineEdit;
    kisa_ad->setPlaceholderText(QStringLiteral("ör. Fazla mesainin tanıkla ispatı"));
    alan_adi_ver(kisa_ad, QStringLiteral("Kısa ad"));
    govde->addWidget(alan(QStringLiteral("Kısa ad"), kisa_ad,
                          QStringLiteral("Boş bırakırsan atıf (mahkeme, numara, tarih) ad olarak kullanılır.")));

    etiket_kutusu = qobject_cast<Secici*>(liste_kutusu(QStringLiteral("karar_etiketi"), QStringLiteral("Etiket seç")));
    alan_adi_ver(etiket_kutusu, QStringLiteral("Etiketler"));
    etiketler = new CokluSecici(etiket_kutusu);
    etiketler->ekle_dugmesi->setAccessibleName(QStringLiteral("Etiket ekle"));
    govde->addWidget(alan(QStringLiteral("Etiketler"), etiketler,
                          QStringLiteral("Birden çok etiket verebilirsin; listede yoksa ekle.")));

    ozet = new QPlainTextEdit;
    ozet->setTabChangesFocus(true);
    ozet->setMinimumHeight(90);
    ozet->setPlaceholderText(QStringLiteral("Kararın senin için önemli olan kısmı, ilke cümlesi…"));
    alan_adi_ver(ozet, QStringLiteral("Özet"));
    govde->addWidget(alan(QStringLiteral("Özet"), ozet));

    belge = new BelgeAlani(QStringLiteral("Kararın PDF'ini buraya bırak"));
    govde->addWidget(alan(QStringLiteral("Kararın PDF'i"), belge,
                          QStringLiteral("İsteğe bağlı. PDF'in metni aramaya dahil edilecek.")));

    tam_metin_katlanir = new Katlanir(QStringLiteral("Kararın tam metni"));
    tam_metin = new QPlainTextEdit;
    tam_metin->setTabChangesFocus(true);
    tam_metin->setMinimumHeight(160);
    tam_metin->setPlaceholderText(QStringLiteral("Kararın metnini buraya yapıştırabilirsin."));
    alan_adi_ver(tam_metin, QStringLiteral("Tam metin"));
    tam_metin_katlanir->alanlar->addWidget(alan(QStringLiteral("Tam metin"), tam_metin));
    govde->addWidget(tam_metin_katlanir);
    govde->addStretch(1);

    // The court box is one of two unrelated classes, each with its own currentIndexChanged, so the
    // signal has to be connected per type.
    if (auto* k = qobject_cast<QComboBox*>(mahkeme_kutusu))
        connect(k, &QComboBox::currentIndexChanged, this, &KararFormu::daireyi_ayarla);
    else if (auto* s = qobject_cast<Secici*>(mahkeme_kutusu))
        connect(s, &Secici::currentIndexChanged, this, &KararFormu::daireyi_ayarla);

    // The default has to be chosen before doldur(); afterwards it would overwrite the court of the
    // record being edited.
    mahkeme_sec(KARAR_YARGITAY);
    if (mevcut)
        doldur(*mevcut);
    else
        belge->ayarla(std::nullopt);
    // doldur() selects the court directly, and currentIndexChanged stays silent if that court was
    // already current. This call brings the chamber field in line in either case.
    daireyi_ayarla();
    mahkeme_kutusu->setFocus();
    boyutla();
}

QString KararFormu::mahkeme() const { return kutu_degeri(mahkeme_kutusu).toString(); }

void KararFormu::mahkeme_sec(const QString& anahtar)
{
    kutuyu_sec(mahkeme_kutusu, anahtar);
    daireyi_ayarla();
}

// isHidden() reports the field's own setting. isVisible() would be false for both fields as long
// as the dialog itself is not on screen.
bool KararFormu::daire_listesi_gorunur() const { return !daire_kutusu->isHidden(); }

// Changes visibility and the example text only. What was entered in the hidden field stays there
// and is back when the user returns to that court; veri() ignores it until then.
void KararFormu::daireyi_ayarla()
{
    const QString m = mahkeme();
    const bool liste = m == KARAR_YARGITAY;
    daire_kutusu->setVisible(liste);
    daire_metni->setVisible(!liste);
    daire_metni->setPlaceholderText(kutuphane::daire_ornegi(m));
}

void KararFormu::doldur(const Kayit& k)
{
    const QString m = kayit::metin(k, "mahkeme");
    // A record without a court leaves the selection as the constructor made it.
    if (!m.isEmpty())
        kutuyu_sec(mahkeme_kutusu, m);
    const QString daire = kayit::metin(k, "daire");
    if (m == KARAR_YARGITAY) {
        // A chamber the list no longer names (an older record) stays chosen; a searchable box
        // takes it by itself, a short one is given it.
        if (auto* k = qobject_cast<QComboBox*>(daire_kutusu); k && !daire.isEmpty() && k->findData(daire) < 0)
            k->addItem(daire, daire);
        kutuyu_sec(daire_kutusu, daire);
    }
    else
        daire_metni->setText(daire);
    esas_no->setText(kayit::metin(k, "esas_no"));
    karar_no->setText(kayit::metin(k, "karar_no"));
    karar_tarihi->ayarla(tarih::gun_ya_da_yok(kayit::metin(k, "karar_tarihi")));
    // The short name is filled in only when the title is separate from the citation. Otherwise the
    // field stays empty and veri() sends null for "baslik", so the citation is not saved as if the
    // user had typed it as a name.
    if (kutuphane::baslik_ayri(k))
        kisa_ad->setText(kayit::metin(k, "baslik"));
    const QStringList e = kayit::metinler(k, "etiketler");
    etiketler->ayarla(e, e);
    ozet->setPlainText(kayit::metin(k, "ozet"));
    tam_metin->setPlainText(kayit::metin(k, "metin"));
    // Opens the section only if there is text in it, so that an existing full text is not
    // overlooked.
    tam_metin_katlanir->ac(!tam_metin->toPlainText().trimmed().isEmpty());
    const QString b = kayit::metin(k, "belge_id");
    belge->ayarla(b.isEmpty() ? std::nullopt : std::optional<QString>(b));
}

// Collects all fields under fixed keys, with null for those left empty, and throws DogrulamaHatasi
// when the decision has no content. Court, chamber, date and tags do not count as content:
// Yargıtay with a date alone is refused, while a decision number "2025/567" alone is enough.
Kayit KararFormu::veri()
{
    const QString m = mahkeme();
    Kayit v = Kayit::object();
    v["mahkeme"] = ss(m);
    // Only the chamber field that belongs to the chosen court is read; the hidden one may still
    // hold an entry made for another court.
    if (m == KARAR_YARGITAY) {
        const QString d = kutu_degeri(daire_kutusu).toString();
        v["daire"] = kirpik_ya_da_bos(d);
    } else {
        v["daire"] = kirpik_ya_da_bos(daire_metni->text());
    }
    v["esas_no"] = kirpik_ya_da_bos(esas_no->text());
    v["karar_no"] = kirpik_ya_da_bos(karar_no->text());
    const std::optional<QString> t = karar_tarihi->iso();
    v["karar_tarihi"] = t ? Kayit(ss(*t)) : Kayit(nullptr);
    v["baslik"] = kirpik_ya_da_bos(kisa_ad->text());
    v["ozet"] = kirpik_ya_da_bos(ozet->toPlainText());
    v["metin"] = kirpik_ya_da_bos(tam_metin->toPlainText());
    Kayit e = Kayit::array();
    for (const QString& s : etiketler->degerler())
        e.push_back(ss(s));
    v["etiketler"] = e;
    const std::optional<QString> b = belge->belge_id();
    v["belge_id"] = b ? Kayit(ss(*b)) : Kayit(nullptr);
    bool icerik_var = false;
    // More is accepted than the message below names: the pasted text, a short name or an attached
    // PDF also suffices.
    for (const char* a : {"esas_no", "karar_no", "ozet", "metin", "baslik", "belge_id"})
        icerik_var = icerik_var || !v[a].is_null();
    if (!icerik_var)
        throw DogrulamaHatasi(QStringLiteral("Esas ya da karar numarasını, ya da kararın özetini yaz."));
    return v;
}

// The returned function holds its own copies of the record and the id, so it does not depend on
// the form when it runs. For a new decision the id stays unset, which is how karar_kaydet() is
// told apart from an edit.
FormDiyalogu::KaydetIslevi KararFormu::kaydet_islevi(const Kayit& v)
{
    std::optional<QString> id;
    if (mevcut)
        id = kayit::metin(*mevcut, "id");
    return [v, id](ApiIstemcisi& api) { return api.karar_kaydet(v, id); };
}

// QDialog leads both accept() and reject() through done(), so the PDF field hears of either ending
// exactly here. It gets true only if the dialog was accepted and a result exists; cancelling gives
// false.
void KararFormu::done(int sonuc_kodu)
{
    belge->bitir(sonuc_kodu == QDialog::Accepted && sonuc.has_value());
    FormDiyalogu::done(sonuc_kodu);
}

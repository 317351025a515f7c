/*
 * Builds the dialog that opens or edits a case and turns its fields back into the record to save.
 * The constructor fills the lists from oturum().referans and connects the change signals, then
 * loads the given record through doldur or sets the defaults. Some lists hang on others:
 * kol_degisti refills procedure, stage and the people's roles, il_degisti the districts, so the
 * parent is set before the child. veri checks the input, throwing DogrulamaHatasi, and gathers the
 * values, with numaralar merging the number boxes into the stored records. kaydet_islevi wraps the
 * result for the save call.
 */
#include "dosya/dosya_formu.h"

#include "bicim.h"
#include "dosya/kisi_secici.h"
#include "ortak/bilesenler.h"
#include "oturum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>

namespace {

// A letter's position is its sort weight: ç is 3, right after c, and ı is 10, just before i at 11.
const QString ALFABE = QStringLiteral("abcçdefgğhıijklmnoöprsştuüvyz");

// The order numbers are sent in; unknown authorities go last.
int makam_sirasi(const QString& makam)
{
    static const QStringList SIRA = {"savcilik", "ilk_derece", "icra", "istinaf", "temyiz", "diger"};
    const qsizetype i = SIRA.indexOf(makam);
    // The six known authorities get 0 to 5, anything else 6.
    return i < 0 ? int(SIRA.size()) : int(i);
}

QComboBox* kutu()
{
    auto* k = new QComboBox;
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return k;
}

void kod_listesi_doldur(QComboBox* k, const Kayit& liste, const std::optional<QString>& bos)
{
    // The text comes from the value and the item data from the key. The optional first item
    // carries no data, so it reads as "nothing chosen" in secilen; without `bos` the first real
    // entry is selected from the start.
    k->clear();
    if (bos)
        k->addItem(*bos);
    for (auto it = liste.begin(); it != liste.end(); ++it)
        k->addItem(kayit::deger_metni(it.value()), qs(it.key()));
}

// Keeps the previous key when the new list has it, else the empty first item.
void yeniden_doldur(QComboBox* k, const Kayit& liste)
{
    // Read before the refill, which clears the box and its data.
    const QString onceki = k->currentData().toString();
    kod_listesi_doldur(k, liste, QStringLiteral("Seç"));
    const int i = onceki.isEmpty() ? -1 : k->findData(onceki);
    k->setCurrentIndex(i >= 0 ? i : 0);
}

void anahtar_sec(QComboBox* k, const QString& anahtar)
{
    // A key the list lacks changes nothing: the box stays on the item it had.
    const int i = anahtar.isEmpty() ? -1 : k->findData(anahtar);
    if (i >= 0)
        k->setCurrentIndex(i);
}

Kayit secilen(const QVariant& v)
{
    // Both an item without data and an empty string become null in the record.
    return v.isValid() && !v.toString().isEmpty() ? Kayit(ss(v.toString())) : Kayit(nullptr);
}

QSpinBox* sayi_kutusu(int ust, const QString& sonek = QString())
{
    auto* s = new QSpinBox;
    // 0 stands for "not given" in these boxes: sifir_bos saves it as null, so a stored 0 and a
    // missing value come out the same.
    s->setRange(0, ust);
    s->setSuffix(sonek);
    return s;
}

Kayit sifir_bos(int d) { return d == 0 ? Kayit(nullptr) : Kayit(d); }

// The first number record of an authority, or none.
const Kayit* makam_kaydi(const Kayit& numaralar, const QString& makam)
{
    // The pointer leads into the list passed in and is valid only as long as that list lives.
    for (const Kayit& n : numaralar)
        if (n.is_object() && kayit::metin(n, "makam") == makam)
            return &n;
    return nullptr;
}

} // namespace

QList<int> _tr_sira(const QString& metin)
{
    QString kucuk;
    for (QChar c : metin)
        kucuk += c == u'I' ? QStringLiteral("ı") : c == u'İ' ? QStringLiteral("i") : QString(c).toLower();
    QList<int> sira;
    for (QChar c : kucuk) {
        const qsizetype i = ALFABE.indexOf(c);
        // Whatever the alphabet lacks, such as q, a digit or a blank, weighs 99 and sorts after
        // every letter. "Iğdır" gives 10 8 4 10 20 and "İzmir" 11 28 15 11 20, so Iğdır comes
        // first.
        sira.append(i < 0 ? 99 : int(i));
    }
    return sira;
}

bool tr_once(const QString& a, const QString& b)
{
    const QList<int> x = _tr_sira(a), y = _tr_sira(b);
    // A strict order, as the sort needs: a name that is the beginning of another comes first, and
    // names with equal weights count as equal.
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

QString ana_makam(const QString& kol)
{
    if (kol == QLatin1String("icra"))
        return QStringLiteral("icra");
    if (kol == QLatin1String("sorusturma"))
        return QStringLiteral("savcilik");
    // Every other branch, "hukuk" and "ceza" included, keeps its main number at the first
    // instance.
    return QStringLiteral("ilk_derece");
}

DosyaFormu::DosyaFormu(const std::optional<Kayit>& mevcut_, QWidget* ust)
    : FormDiyalogu(mevcut_ ? QStringLiteral("Dosyayı düzenle") : QStringLiteral("Dosya aç"), 620, ust)
{
    // The whole record is kept, not only its id: numaralar and veri carry over parts the form has
    // no box for.
    mevcut = mevcut_;
    const Kayit& ref = oturum().referans;

    yargi_kolu = kutu();
    kod_listesi_doldur(yargi_kolu, kayit::alt(ref, "yargi_kollari"), QStringLiteral("Dosya türünü seç"));
    govde->addWidget(alan(QStringLiteral("Dosya türü"), yargi_kolu));

    // The unit: province, district, number, type.
    QStringList iller;
    const Kayit il_tablosu = kayit::alt(ref, "iller");
    for (auto it = il_tablosu.begin(); it != il_tablosu.end(); ++it)
        iller.append(kayit::deger_metni(it.value()));
    // Puts Çanakkale between Bursa and Denizli; comparing character codes would put it after
    // Zonguldak.
    std::stable_sort(iller.begin(), iller.end(), tr_once);
    Secenekler il_secenekleri;
    // The name serves as key and text alike, so the record holds the name of the province and
    // il_degisti has to find its code again.
    for (const QString& ad : iller)
        il_secenekleri.append({ad, ad});
    il = secim_kutusu(il_secenekleri, QStringLiteral("İl"));
    ilce = new Secici(true, std::nullopt, QStringLiteral("İlçe"));
    birim_no = sayi_kutusu(999);
    // Shown in place of 0, the lowest value, which veri saves as null.
    birim_no->setSpecialValueText(QStringLiteral("No"));
    birim_turu = liste_kutusu(QStringLiteral("birim_turu"), QStringLiteral("Birim türü"));
    // One title over four boxes: each is named by the hint it shows when empty.
    alan_adi_ver(il, QStringLiteral("İl"));
    alan_adi_ver(ilce, QStringLiteral("İlçe"));
    alan_adi_ver(birim_no, QStringLiteral("Birim no"));
    alan_adi_ver(birim_turu, QStringLiteral("Birim türü"));
    auto* birim = yan_yana({il, ilce, birim_no, birim_turu}, {2, 2, 1, 3});
    govde->addWidget(alan(QStringLiteral("Birim"), birim,
                          QStringLiteral("Örnek: İstanbul · Bakırköy · 3 · Asliye Hukuk (il merkezindeyse ilçe: Merkez ya da boş)")));

    esas_no = new QLineEdit;
    esas_no->setPlaceholderText(QStringLiteral("2025/412"));
    govde->addWidget(alan(QStringLiteral("Esas no"), esas_no));

    taraflar = new KisiSecici;
    govde->addWidget(alan(QStringLiteral("İlgili kişiler"), taraflar));

    ayrinti = new Katlanir;
    auto* a = ayrinti->alanlar;
    usul = kutu();
    asama = kutu();
    a->addWidget(yan_yana({alan(QStringLiteral("Yargılama usulü"), usul), alan(QStringLiteral("Aşama"), asama)}));
    durum = kutu();
    // No empty item: a new case starts with the first status of the reference list.
    kod_listesi_doldur(durum, kayit::alt(ref, "durumlar"), std::nullopt);
    gelis_turu = kutu();
    kod_listesi_doldur(gelis_turu, kayit::alt(ref, "gelis_turleri"), QStringLiteral("Seç"));
    a->addWidget(yan_yana({alan(QStringLiteral("Durum"), durum), alan(QStringLiteral("Geliş türü"), gelis_turu)}));
    konu = new QLineEdit;
    konu->setPlaceholderText(QStringLiteral("Kira alacağı ve tahliye"));
    a->addWidget(alan(QStringLiteral("Konu"), konu));
    deger = new QLineEdit;
    deger->setPlaceholderText(QStringLiteral("0,00"));
    adli_tatil = new QCheckBox(QStringLiteral("Adli tatile tabi"));
    adli_tatil->setChecked(true);
    a->addWidget(yan_yana({alan(QStringLiteral("Dava değeri (₺)"), deger),
                           alan(QStringLiteral("Adli tatil"), adli_tatil, QStringLiteral("HMK 103'teki işlerde tatil işlemez."))}));

    tutuklu = new QCheckBox(QStringLiteral("Tutuklu"));
    ceza_yil = sayi_kutusu(99, QStringLiteral(" yıl"));
    ceza_ay = sayi_kutusu(11, QStringLiteral(" ay"));
    ceza_gun = sayi_kutusu(30, QStringLiteral(" gün"));
    for (auto [kutu, birim_] : {std::pair{ceza_yil, "yıl"}, std::pair{ceza_ay, "ay"}, std::pair{ceza_gun, "gün"}})
        alan_adi_ver(kutu, QStringLiteral("Ceza süresi (%1)").arg(QString::fromUtf8(birim_)));
    ceza_blogu = yan_yana({alan(QStringLiteral("Tutukluluk"), tutuklu),
                           alan(QStringLiteral("Ceza süresi"), yan_yana({ceza_yil, ceza_ay, ceza_gun}))},
                          {1, 2});
    a->addWidget(ceza_blogu);

    istinaf_no = new QLineEdit;
    istinaf_no->setPlaceholderText(QStringLiteral("2026/1234"));
    temyiz_no = new QLineEdit;
    temyiz_no->setPlaceholderText(QStringLiteral("2026/5678"));
    a->addWidget(yan_yana({alan(QStringLiteral("İstinaf esas no"), istinaf_no), alan(QStringLiteral("Temyiz esas no"), temyiz_no)}));

    aciklama = new QPlainTextEdit;
    aciklama->setTabChangesFocus(true);
    satir_yuksekligi(aciklama);
    a->addWidget(alan(QStringLiteral("Not"), aciklama));
    govde->addWidget(ayrinti);
    govde->addStretch(1);

    // Connected before any value is set, yet the code below also calls the handlers directly: the
    // signal comes only when the index really changes, and the dependent lists must be filled even
    // when it does not.
    connect(yargi_kolu, &QComboBox::currentIndexChanged, this, [this] { kol_degisti(); });
    // secim_kutusu's result is handled as either kind of box; each has its own signal, so the type
    // decides which one is connected.
    if (auto* s = qobject_cast<Secici*>(il))
        connect(s, &Secici::currentIndexChanged, this, [this] { il_degisti(); });
    else if (auto* k = qobject_cast<QComboBox*>(il))
        connect(k, &QComboBox::currentIndexChanged, this, [this] { il_degisti(); });
    connect(taraflar, &KisiSecici::degisti, this, [this] { boyutla(); });

    if (mevcut) {
        doldur(*mevcut);
    } else {
        // The default branch for a new case; should the reference list lack it, the box stays on
        // its empty item and veri asks for a choice.
        anahtar_sec(yargi_kolu, QStringLiteral("hukuk"));
        il_degisti();
        kol_degisti();
    }
    boyutla();
}

QString DosyaFormu::kol() const
{
    const QString k = yargi_kolu->currentData().toString();
    return k.isEmpty() ? QStringLiteral("hukuk") : k;
}

void DosyaFormu::kol_degisti()
{
    const Kayit& ref = oturum().referans;
    const std::string k = ss(kol());
    // A procedure or stage whose key exists in the new branch too stays chosen; otherwise the box
    // falls back to "Seç".
    yeniden_doldur(usul, kayit::alt(kayit::alt(ref, "usuller"), k));
    yeniden_doldur(asama, kayit::alt(kayit::alt(ref, "asamalar"), k));
    ceza_blogu->setVisible(k == "ceza" || k == "sorusturma");
    taraflar->kol_degisti(kol());
}

void DosyaFormu::il_degisti()
{
    const QString il_adi = kutu_degeri(il).toString();
    // The chosen district is lost here, so it has to be set after this call, as doldur does.
    ilce->clear();
    ilce->addItem(QStringLiteral("İlçe (seçilmedi)"));
    if (!il_adi.isEmpty()) {
        const Kayit iller = kayit::alt(oturum().referans, "iller");
        // From the name back to the code of the province, under which "ilceler" holds the
        // districts.
        for (auto it = iller.begin(); it != iller.end(); ++it)
            if (kayit::deger_metni(it.value()) == il_adi)
                for (const QString& ad : kayit::metinler(kayit::alt(oturum().referans, "ilceler"), it.key()))
                    ilce->addItem(ad, ad);
    }
    ilce->setCurrentIndex(0);
    ilce->setEnabled(!il_adi.isEmpty());
}

void DosyaFormu::doldur(const Kayit& d)
{
    // The branch comes first, because kol_degisti fills the lists that the usul and asama keys
    // below are looked up in; set earlier, those keys would not be found.
    anahtar_sec(yargi_kolu, kayit::metin(d, "yargi_kolu"));
    kol_degisti();
    kutuyu_sec(il, kayit::metin(d, "birim_il"));
    il_degisti();
    kutuyu_sec(ilce, kayit::metin(d, "birim_ilce"));
    // Clamped while still 64 bits wide: 4294967297 becomes 999, whereas narrowing to int first
    // would typically leave 1.
    birim_no->setValue(int(std::clamp<qint64>(kayit::tam(d, "birim_no", 0), 0, 999)));
    kutuyu_sec(birim_turu, kayit::metin(d, "birim_turu"));

    // Held in a local because makam_kaydi returns a pointer into it.
    const Kayit numaralar_ = kayit::liste(d, "numaralar");
    auto numara = [&](const QString& makam) {
        const Kayit* n = makam_kaydi(numaralar_, makam);
        return n ? kayit::metin(*n, "esas_no") : QString();
    };
    // "Esas no" shows the record it is saved into, so saving never copies one authority's
    // number over another's.
    esas_no->setText(numara(ana_makam(kol())));
    istinaf_no->setText(numara(QStringLiteral("istinaf")));
    temyiz_no->setText(numara(QStringLiteral("temyiz")));

    taraflar->dosya_id_ayarla(kayit::metin(d, "id"));
    taraflar->ayarla(kayit::liste(d, "taraflar"));

    anahtar_sec(usul, kayit::metin(d, "usul"));
    anahtar_sec(asama, kayit::metin(d, "asama"));
    anahtar_sec(durum, kayit::metin(d, "durum"));
    anahtar_sec(gelis_turu, kayit::metin(d, "gelis_turu"));
    konu->setText(kayit::metin(d, "konu"));
    // Written the way veri reads it: 1500.5 becomes "1500,50". With a dot left in, veri would drop
    // it as a thousands separator and save 150050.
    if (const auto t = kayit::gercek_belki(d, "deger"))
        deger->setText(QString::number(*t, 'f', 2).replace(u'.', u','));
    adli_tatil->setChecked(kayit::mantik(d, "adli_tatile_tabi", true));
    tutuklu->setChecked(kayit::mantik(d, "tutuklu", false));
    ceza_yil->setValue(int(kayit::tam(d, "ceza_yil", 0)));
    ceza_ay->setValue(int(kayit::tam(d, "ceza_ay", 0)));
    ceza_gun->setValue(int(kayit::tam(d, "ceza_gun", 0)));
    aciklama->setPlainText(kayit::metin(d, "aciklama"));

    // The folded part opens when it holds something worth seeing: a status other than "derdest" (a
    // missing one counts as that) or any of the listed fields filled.
    bool acik = kayit::metin(d, "durum", QStringLiteral("derdest")) != QLatin1String("derdest");
    for (const char* a : {"usul", "asama", "gelis_turu", "konu", "deger", "aciklama"})
        acik = acik || !kayit::bosluk(d, a);
    ayrinti->ac(acik);
}

Kayit DosyaFormu::numaralar() const
{
    // Every stored number record is kept as it is, several of one authority included; the three
    // numbers of the form go into the first record of their authority.
    Kayit liste = Kayit::array();
    if (mevcut)
        for (const Kayit& n : kayit::liste(*mevcut, "numaralar"))
            if (n.is_object())
                liste.push_back(n);
    // Writes only esas_no, so the other fields of a stored record survive. An emptied box stores
    // null and does not remove the record.
    auto yaz = [&](const QString& makam, const QString& metin_) {
        const QString kirpik = metin_.trimmed();
        const Kayit deger_ = kirpik.isEmpty() ? Kayit(nullptr) : Kayit(ss(kirpik));
        for (Kayit& n : liste)
            if (kayit::metin(n, "makam") == makam) {
                n["esas_no"] = deger_;
                return;
            }
        // Adds the record even for an empty box: a new "hukuk" case with only 2025/412 typed gets
        // ilk_derece with that number, then istinaf and temyiz with null.
        liste.push_back({{"makam", ss(makam)}, {"esas_no", deger_}});
    };
    // The target follows the branch as it is now. After a change from "hukuk" to "icra" the number
    // goes to the icra record, and the stored ilk_derece record stays with its old number.
    yaz(ana_makam(kol()), esas_no->text());
    yaz(QStringLiteral("istinaf"), istinaf_no->text());
    yaz(QStringLiteral("temyiz"), temyiz_no->text());
    std::vector<Kayit> sirali(liste.begin(), liste.end());
    // Stable, so several records of one authority keep their order and the one the form edits
    // remains the first of them.
    std::stable_sort(sirali.begin(), sirali.end(), [](const Kayit& a, const Kayit& b) {
        return makam_sirasi(kayit::metin(a, "makam")) < makam_sirasi(kayit::metin(b, "makam"));
    });
    return Kayit(sirali);
}

Kayit DosyaFormu::veri()
{
    if (yargi_kolu->currentData().toString().isEmpty())
        throw DogrulamaHatasi(QStringLiteral("Dosya türünü seç."));
    // Roles depend on the branch, so people added before a change of branch may no longer fit; all
    // of them are named in one message.
    const auto gecersiz = taraflar->gecersiz_roller();
    if (!gecersiz.isEmpty()) {
        QStringList adlar;
        for (const auto& t : gecersiz)
            adlar.append(t.ad);
        throw DogrulamaHatasi(QStringLiteral("Şu kişilerin rolü bu dosya türüne uymuyor: ") +
                              adlar.join(QStringLiteral(", ")) + QStringLiteral(". Çıkarıp yeniden ekle."));
    }
    // Dots are always thousands separators here (1.500,50 and 1500.50 are 1500,5 and 150050).
    // The amount reader refuses what is not a plain decimal ("nan", "inf", "1e5"); a value in
    // dispute is never below zero.
    std::optional<double> tutar;
    const QString deger_metni = deger->text().trimmed().remove(u'.');
    const QString deger_hatasi = QStringLiteral("Dava değerini sayı olarak yaz (ör. 150000,00).");
    // Blanks inside the number are refused, not dropped: "12 34" is more likely a slip than 1234.
    if (std::any_of(deger_metni.cbegin(), deger_metni.cend(), [](QChar c) { return c.isSpace(); }))
        throw DogrulamaHatasi(deger_hatasi);
    // The reader's own error is replaced by the form's message, which shows an example.
    try {
        tutar = bicim::tutar_coz(deger_metni);
    } catch (const bicim::TutarHatasi&) {
        throw DogrulamaHatasi(deger_hatasi);
    }
    if (tutar && *tutar < 0)
        throw DogrulamaHatasi(deger_hatasi);

    const QString k = kol();
    // The same two branches for which kol_degisti shows the custody and sentence block. Hiding it
    // leaves its values in the boxes, so they are dropped below: 2 years typed under "ceza" are
    // saved as null once the branch is "hukuk".
    const bool ceza = k == QLatin1String("ceza") || k == QLatin1String("sorusturma");
    Kayit v = Kayit::object();
    v["yargi_kolu"] = ss(k);
    v["birim_il"] = secilen(kutu_degeri(il));
    v["birim_ilce"] = secilen(ilce->currentData());
    v["birim_no"] = sifir_bos(birim_no->value());
    v["birim_turu"] = secilen(kutu_degeri(birim_turu));
    v["usul"] = secilen(usul->currentData());
    v["asama"] = secilen(asama->currentData());
    v["durum"] = secilen(durum->currentData());
    v["gelis_turu"] = secilen(gelis_turu->currentData());
    v["konu"] = ss(konu->text());
    v["deger"] = tutar ? Kayit(*tutar) : Kayit(nullptr);
    v["adli_tatile_tabi"] = adli_tatil->isChecked();
    v["tutuklu"] = ceza ? Kayit(tutuklu->isChecked()) : Kayit(nullptr);
    v["ceza_yil"] = ceza ? sifir_bos(ceza_yil->value()) : Kayit(nullptr);
    v["ceza_ay"] = ceza ? sifir_bos(ceza_ay->value()) : Kayit(nullptr);
    v["ceza_gun"] = ceza ? sifir_bos(ceza_gun->value()) : Kayit(nullptr);
    // The form has no box for the opening date; it is passed on from the stored record so that an
    // edit does not send null in its place.
    v["acilis_tarihi"] = mevcut && kayit::var(*mevcut, "acilis_tarihi") ? (*mevcut)["acilis_tarihi"] : Kayit(nullptr);
    v["aciklama"] = ss(aciklama->toPlainText());
    v["numaralar"] = numaralar();
    v["taraflar"] = taraflar->veri();
    return v;
}

FormDiyalogu::KaydetIslevi DosyaFormu::kaydet_islevi(const Kayit& v)
{
    // Stays empty for a new case, which is how dosya_kaydet is told apart from an edit. The
    // returned function holds copies of the id and the values, so it does not reach back into the
    // dialog.
    std::optional<QString> id;
    if (mevcut)
        id = kayit::metin(*mevcut, "id");
    return [v, id](ApiIstemcisi& api) { return api.dosya_kaydet(v, id); };
}

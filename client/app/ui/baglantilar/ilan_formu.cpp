/*
 * Builds the posting form from the reference tables in oturum().referans and turns its fields into
 * the record handed to api.tevkil_ilan_ver. The constructor adds the fields from top to bottom and
 * ties the province box to il_degisti, which refills the district box. veri checks the task, then
 * the province, then the day, and throws at the first one missing; blank optional texts and a zero
 * fee go out as null.
 */
#include "baglantilar/ilan_formu.h"

#include "hata.h"
#include "ortak/bilesenler.h"
#include "oturum.h"
#include "tarih.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ilan_formu_ic {

// Each pair is the table's key and then its label. The key is what the box later hands back, so it
// is also what veri sends for the task and the province.
Secenekler tablo(const char* anahtar)
{
    Secenekler s;
    const Kayit t = kayit::alt(oturum().referans, anahtar);
    for (auto it = t.begin(); it != t.end(); ++it)
        s.append({qs(it.key()), kayit::deger_metni(it.value())});
    return s;
}

// Spaces alone count as empty: "  " becomes null, while " Kadıköy " is sent as "Kadıköy".
Kayit metin_ya_da_null(const QString& m)
{
    const QString t = m.trimmed();
    return t.isEmpty() ? Kayit(nullptr) : Kayit(ss(t));
}

} // namespace ilan_formu_ic

IlanFormu::IlanFormu(QWidget* ust, const QString& yedek_il) : FormDiyalogu(QStringLiteral("Tevkil ilanı ver"), 600, ust)
{
    using namespace ilan_formu_ic;
    govde->addWidget(etiket(QStringLiteral("İlanını topluluktaki doğrulanmış avukatlar görür. Başvuranlardan birini "
                                           "seçince aranızda bağlantı yoksa istek kendiliğinden gider; dosyayı sonra "
                                           "Bağlantılar'dan paylaşırsın."),
                            QStringLiteral("caption"), true, true));

    is_turu = secim_kutusu(tablo("tevkil_isleri"), QStringLiteral("İş türünü seç"));
    govde->addWidget(alan(QStringLiteral("Ne için?"), is_turu));

    gun = new TarihKutusu;
    gun->ayarla(tarih::bugun().addDays(1));
    saat = new SaatKutusu;
    saat->ayarla(QTime(10, 0));
    saat_belli_degil = new QCheckBox(QStringLiteral("Saat belli değil"));
    saat_belli_degil->setAccessibleName(QStringLiteral("Saat belli değil"));
    // The time box is disabled but keeps its value, so unticking brings back the time set before.
    // veri therefore has to ask the checkbox, not the time box, whether the time counts.
    connect(saat_belli_degil, &QCheckBox::toggled, saat, [this](bool belli_degil) { saat->setEnabled(!belli_degil); });
    govde->addWidget(yan_yana({alan(QStringLiteral("Gün"), gun), alan(QStringLiteral("Saat"), saat),
                               alan(QStringLiteral(" "), saat_belli_degil)},
                              {2, 1, 1}));

    il = secim_kutusu(tablo("iller"), QStringLiteral("İl seç"));
    ilce = new Secici(true, std::nullopt, QStringLiteral("İlçe (seçilmedi)"));
    // secim_kutusu hands back a plain widget, so the signal is connected through whichever class
    // the box really has.
    if (auto* s = qobject_cast<Secici*>(il))
        connect(s, &Secici::currentIndexChanged, this, &IlanFormu::il_degisti);
    else if (auto* c = qobject_cast<QComboBox*>(il))
        connect(c, &QComboBox::currentIndexChanged, this, &IlanFormu::il_degisti);
    govde->addWidget(yan_yana({alan(QStringLiteral("İl"), il), alan(QStringLiteral("İlçe"), ilce)}));
    QString il_kodu = kayit::metin(oturum().profil, "il_kodu");
    if (il_kodu.isEmpty())
        il_kodu = yedek_il;
    if (!il_kodu.isEmpty())
        kutuyu_sec(il, il_kodu);
    // Called directly as well, because without a preset province no index change has run it and
    // the district box would stay enabled with nothing to offer.
    il_degisti();

    yer = new QLineEdit;
    yer->setPlaceholderText(QStringLiteral("ör. Bakırköy Adliyesi, 3. Asliye Hukuk Mahkemesi"));
    govde->addWidget(alan(QStringLiteral("Yer (adliye / birim)"), yer));

    ucret = new QSpinBox;
    ucret->setRange(0, 1000000);
    ucret->setSingleStep(500);
    ucret->setSuffix(QStringLiteral(" TL"));
    // Qt shows this text in place of the number at the minimum, here 0, which veri sends as null.
    ucret->setSpecialValueText(QStringLiteral("Belirtilmedi"));
    ucret->setGroupSeparatorShown(true);
    govde->addWidget(alan(QStringLiteral("Ücret (isteğe bağlı)"), ucret,
                          QStringLiteral("Boş bırakırsan başvuranla konuşursunuz.")));

    aciklama = new QPlainTextEdit;
    aciklama->setTabChangesFocus(true);
    aciklama->setPlaceholderText(QStringLiteral("İşin kısa anlatımı. Müvekkil adı ve kişisel bilgi YAZMA; ayrıntıyı "
                                                "seçtiğin meslektaşla paylaşırsın."));
    aciklama->setAccessibleDescription(aciklama->placeholderText());
    satir_yuksekligi(aciklama, 5);
    govde->addWidget(alan(QStringLiteral("Açıklama"), aciklama));
    govde->addStretch(1);
    boyutla();
}

void IlanFormu::il_degisti()
{
    const QString kod = kutu_degeri(il).toString();
    ilce->clear();
    // This entry carries no data, so leaving it chosen sends the district as null. The real
    // entries use the district's name as both label and data.
    ilce->addItem(QStringLiteral("İlçe (seçilmedi)"));
    if (!kod.isEmpty())
        for (const QString& ad : kayit::metinler(kayit::alt(oturum().referans, "ilceler"), ss(kod)))
            ilce->addItem(ad, ad);
    ilce->setCurrentIndex(0);
    ilce->setEnabled(!kod.isEmpty());
}

Kayit IlanFormu::veri()
{
    using namespace ilan_formu_ic;
    const QString tur = kutu_degeri(is_turu).toString();
    if (tur.isEmpty())
        throw DogrulamaHatasi(QStringLiteral("İş türünü seç."));
    const QString il_kodu = kutu_degeri(il).toString();
    if (il_kodu.isEmpty())
        throw DogrulamaHatasi(QStringLiteral("İli seç."));
    const std::optional<QDate> g = gun->deger();
    if (!g)
        throw DogrulamaHatasi(QStringLiteral("İlanın gününü ve saatini gir."));
    // With no known time the posting is stamped 00:00, and "saat_var" = false tells the reader
    // that this midnight is only a filler.
    const bool saat_var = !saat_belli_degil->isChecked();
    // Local wall time, written with the offset it has on that day.
    const QDateTime yerel(*g, saat_var ? saat->deger() : QTime(0, 0));
    // Qt::ISODate writes a plain local time without any offset. The fixed offset keeps the clock
    // reading and adds it: 10:00 in a UTC+3 zone ends in "10:00:00+03:00".
    const QDateTime ofsetli = yerel.toOffsetFromUtc(yerel.offsetFromUtc());

    Kayit v = Kayit::object();
    v["zaman"] = ss(ofsetli.toString(Qt::ISODate));
    v["saat_var"] = saat_var;
    v["il_kodu"] = ss(il_kodu);
    v["ilce"] = metin_ya_da_null(kutu_degeri(ilce).toString());
    v["yer"] = metin_ya_da_null(yer->text());
    v["is_turu"] = ss(tur);
    v["aciklama"] = metin_ya_da_null(aciklama->toPlainText());
    v["ucret"] = ucret->value() == 0 ? Kayit(nullptr) : Kayit(ucret->value());
    return v;
}

FormDiyalogu::KaydetIslevi IlanFormu::kaydet_islevi(const Kayit& veri)
{
    // The function holds its own copy of the record, so edits made in the form afterwards do not
    // reach the request.
    return [veri](ApiIstemcisi& api) { return api.tevkil_ilan_ver(veri); };
}

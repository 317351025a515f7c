/*
 * Collects the data for a new account, has a code sent to the e-mail address and opens the account
 * with that code. The type given to the constructor decides whether bar and registry number or the
 * province are asked for, and veri follows the same split. kod_gonder must succeed first: the code
 * area stays hidden until then, and veri refuses to go on while it is. hesap_ac then runs veri and
 * sends the record in a background task; on success it leaves the answer in sonuc and the password
 * in parola_metni for the opener.
 */
#include "hesap/kayit_penceresi.h"

#include "ortak/arka_gorev.h"
#include "bicim.h"
#include "hata_metinleri.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Turns each key and its value into one entry for a selection box. Anything that is not an object,
// such as null, gives an empty list instead of an error.
Secenekler secenekler(const Kayit& liste)
{
    Secenekler s;
    if (liste.is_object())
        for (auto it = liste.begin(); it != liste.end(); ++it)
            s.append({qs(it.key()), kayit::deger_metni(it.value())});
    return s;
}

// Optional fields left blank are sent as null, not as an empty string.
Kayit bos_ise_null(const QString& metin)
{
    return metin.isEmpty() ? Kayit(nullptr) : Kayit(ss(metin));
}
} // namespace

// Counts code points, not QString's 16-bit units. Three letters and one emoji outside the 16-bit
// range have size() 5 but count as 4 here, so an emoji does not count double towards the minimum
// password length.
int karakter_sayisi(const QString& metin) { return int(metin.toUcs4().size()); }

QString kosullar_ozeti()
{
    return QStringLiteral(
        "Kullanım koşulları ve KVKK aydınlatma metninin son hâli hazırlanıyor. Yayımlanınca burada yer alacak ve senden yeniden onay istenecek.\n"
        "\n"
        "Şimdiden bilmen gerekenler:\n"
        "• Hesabın ve girdiğin veriler Avelora'nın Almanya'daki (Nürnberg) sunucusunda tutulur. Yüklediğin belgeler diskte şifrelidir. Her gece şifreli yedek alınır.\n"
        "• Verilerin satılmaz ve reklam için kullanılmaz. Bir dosyayı yalnız senin paylaştığın meslektaşın ya da büro çalışanın görür.\n"
        "• Yapay zekâ özelliklerini kullandığında ilgili metin Anthropic'e (ABD) gönderilir. Göndermeden önce T.C. kimlik numarası, IBAN, telefon ve e-posta gibi bilgiler maskelenir.\n"
        "• Kayıt ve parola kodları e-postayla Brevo üzerinden gönderilir.\n"
        "• Hesabını kapatmak ya da verilerinin silinmesini istemek için Geri bildirim ve destek bölümünden yazabilirsin.");
}

KayitPenceresi::KayitPenceresi(ApiIstemcisiPtr api, const QString& tur, const Kayit& referans, QWidget* ust)
    : FormDiyalogu(tur == QLatin1String("avukat") ? QStringLiteral("Avukat hesabı aç")
                                                   : QStringLiteral("Büro çalışanı hesabı aç"),
                   600, ust),
      api_(std::move(api)), tur_(tur)
{
    setMinimumWidth(600);
    kaydet->setText(QStringLiteral("Hesap aç"));
    // This dialog runs before any login: it saves with its own client, not the session's.
    disconnect(kaydet, &QPushButton::clicked, this, nullptr);
    connect(kaydet, &QPushButton::clicked, this, &KayitPenceresi::hesap_ac);

    ad = new QLineEdit;
    soyad = new QLineEdit;
    govde->addWidget(yan_yana({alan(QStringLiteral("Ad"), ad), alan(QStringLiteral("Soyad"), soyad)}));

    // Only the boxes of the chosen branch are created. Code that touches baro, sicil or il must
    // ask avukat_mi() first, as veri does.
    if (avukat_mi()) {
        baro = secim_kutusu(secenekler(kayit::alt(referans, "barolar")), QStringLiteral("Baronu seç"));
        sicil = new QLineEdit;
        sicil->setPlaceholderText(QStringLiteral("ör. 12345"));
        sicil->setMaxLength(10);
        govde->addWidget(yan_yana({alan(QStringLiteral("Baro"), baro), alan(QStringLiteral("Baro sicil no"), sicil)}, {3, 2}));
    } else {
        il = secim_kutusu(secenekler(kayit::alt(referans, "iller")), QStringLiteral("İli seç"));
        govde->addWidget(alan(QStringLiteral("Büronun bulunduğu il"), il,
                              QStringLiteral("Çalışan kimliğin hesap açılınca verilir; avukatın seni bu kimlikle bağlar.")));
    }

    auto* eposta_satiri = new QWidget;
    auto* es = new QHBoxLayout(eposta_satiri);
    es->setContentsMargins(0, 0, 0, 0);
    eposta = new QLineEdit;
    eposta->setPlaceholderText(QStringLiteral("ornek@hukukburosu.com"));
    es->addWidget(eposta, 1);
    // The title names the row; the box in it is what the reader must hear it for.
    alan_adi_ver(eposta, QStringLiteral("E-posta (giriş için)"));
    kod_dugmesi = new QPushButton(QStringLiteral("Kod gönder"));
    kod_dugmesi->setAutoDefault(false);
    es->addWidget(kod_dugmesi);
    govde->addWidget(alan(QStringLiteral("E-posta (giriş için)"), eposta_satiri));

    kod_alani = new QWidget;
    auto* ka = new QVBoxLayout(kod_alani);
    ka->setContentsMargins(0, 0, 0, 0);
    kod = new QLineEdit;
    kod->setPlaceholderText(QStringLiteral("123456"));
    kod->setMaxLength(6);
    ka->addWidget(alan(QStringLiteral("E-postana gelen 6 haneli kod"), kod));
    kod_bilgisi = new QLabel;
    kod_bilgisi->setObjectName(QStringLiteral("bilgi"));
    kod_bilgisi->setWordWrap(true);
    ka->addWidget(kod_bilgisi);
    // Whether this area is hidden doubles as the record of whether a code was sent for the current
    // address. veri, kod_gonder and the address handler below all read it that way.
    kod_alani->hide();
    govde->addWidget(kod_alani);

    parola = new QLineEdit;
    parola->setEchoMode(QLineEdit::Password);
    parola_tekrar = new QLineEdit;
    parola_tekrar->setEchoMode(QLineEdit::Password);
    // The label takes its number from ASGARI_PAROLA, the constant veri checks against, so the two
    // cannot disagree.
    govde->addWidget(yan_yana({alan(QStringLiteral("Parola (en az %1 karakter)").arg(ASGARI_PAROLA), parola),
                               alan(QStringLiteral("Parola (tekrar)"), parola_tekrar)}));

    adres = new QLineEdit;
    adres->setPlaceholderText(QStringLiteral("Büronun adresi"));
    govde->addWidget(alan(QStringLiteral("Adres"), adres));

    auto* istege_bagli = new Katlanir(QStringLiteral("İsteğe bağlı bilgiler"));
    telefon = new QLineEdit;
    telefon->setPlaceholderText(QStringLiteral("05xx xxx xx xx"));
    buro_adi = new QLineEdit;
    buro_adi->setPlaceholderText(QStringLiteral("ör. Yılmaz Hukuk Bürosu"));
    istege_bagli->alanlar->addWidget(
        yan_yana({alan(QStringLiteral("Telefon"), telefon),
                  alan(QStringLiteral("Büro adı"), buro_adi, QStringLiteral("Bağlantılar'da ve raporların başlığında görünür."))}));
    istege_bagli->ac(false);
    govde->addWidget(istege_bagli);

    auto* onay_satiri = new QHBoxLayout;
    onay = new QCheckBox(QStringLiteral("Okudum, kabul ediyorum:"));
    onay_satiri->addWidget(onay);
    kosullar = new QPushButton(QStringLiteral("Kullanım koşulları ve KVKK aydınlatma metni"));
    kosullar->setObjectName(QStringLiteral("baglanti"));
    kosullar->setAutoDefault(false);
    kosullar->setCursor(Qt::PointingHandCursor);
    onay_satiri->addWidget(kosullar);
    onay_satiri->addStretch(1);
    govde->addLayout(onay_satiri);

    connect(kod_dugmesi, &QPushButton::clicked, this, &KayitPenceresi::kod_gonder);
    // Runs at each keystroke in the address box. Both sides are compared without outer spaces, so
    // adding a space at the end keeps the code, while changing one letter discards it.
    connect(eposta, &QLineEdit::textChanged, this, [this] {
        // A code belongs to one address.
        if (!kod_alani->isHidden() && eposta->text().trimmed() != kodun_adresi_)
            kod_alanini_kapat();
    });
    connect(kosullar, &QPushButton::clicked, this, [this] {
        kancalar::bilgi(this, QStringLiteral("Kullanım koşulları ve KVKK"), kosullar_ozeti());
    });

    boyutla();
}

// Goes back to the state before any code was sent. The typed code is cleared too, so it cannot be
// submitted with a different address later.
void KayitPenceresi::kod_alanini_kapat()
{
    kod_alani->hide();
    kod->clear();
    kodun_adresi_.clear();
    kod_dugmesi->setText(QStringLiteral("Kod gönder"));
}

// Asks for a code for the address in the box. The button is off while the request runs, so one
// press sends one request; both handlers turn it on again.
void KayitPenceresi::kod_gonder()
{
    const QString adres_ = eposta->text().trimmed();
    if (!bicim::eposta_bicimi_uygun(adres_)) {
        hata_goster(metin(QStringLiteral("eposta_gecersiz")));
        return;
    }
    hata->hide();
    kod_dugmesi->setEnabled(false);
    kod_dugmesi->setText(QStringLiteral("Gönderiliyor…"));
    // The address goes to the worker and to the success handler as a copy. The handler needs the
    // one the code was sent to, as the user can go on typing in the meantime.
    calistir(
        this, [api = api_, adres_]() { return api->kayit_kodu_iste(adres_); },
        [this, adres_](Kayit) {
            kod_dugmesi->setEnabled(true);
            if (eposta->text().trimmed() != adres_) {
                // The address changed while the code was on its way: that code is for the old one.
                kod_alanini_kapat();
                return;
            }
            kod_dugmesi->setText(QStringLiteral("Yeniden gönder"));
            kodun_adresi_ = adres_;
            kod_bilgisi->setText(QStringLiteral("Kod %1 adresine gönderildi. 30 dakika geçerli. Gelmediyse istenmeyen "
                                                "(spam) klasörüne bak.")
                                     .arg(adres_));
            kod_alani->show();
            kod->setFocus();
            boyutla();
        },
        [this](const Hata& h) {
            kod_dugmesi->setEnabled(true);
            // A failed repeat leaves an earlier code in place. If its area is still showing, the
            // button offers to send again; otherwise it returns to its first text.
            kod_dugmesi->setText(kod_alani->isHidden() ? QStringLiteral("Kod gönder") : QStringLiteral("Yeniden gönder"));
            hata_goster(gosterilecek_metin(h));
        });
}

// Checks the fields roughly from top to bottom and throws at the first problem, so the user sees
// one message at a time. The record is built only after every check has passed.
Kayit KayitPenceresi::veri()
{
    const QString ad_ = ad->text().trimmed();
    const QString soyad_ = soyad->text().trimmed();
    if (ad_.isEmpty() || soyad_.isEmpty())
        throw DogrulamaHatasi(metin(QStringLiteral("ad_soyad_zorunlu")));
    // The ones that do not belong to the account type stay empty and are left out of the record
    // below.
    QString baro_kodu, sicil_no, il_kodu;
    if (avukat_mi()) {
        baro_kodu = kutu_degeri(baro).toString();
        if (baro_kodu.isEmpty())
            throw DogrulamaHatasi(metin(QStringLiteral("baro_gecersiz")));
        sicil_no = sicil->text().trimmed();
        if (!bicim::yalniz_rakam(sicil_no))
            throw DogrulamaHatasi(metin(QStringLiteral("sicil_no_gecersiz")));
    } else {
        il_kodu = kutu_degeri(il).toString();
        if (il_kodu.isEmpty())
            throw DogrulamaHatasi(metin(QStringLiteral("il_gecersiz")));
    }
    const QString eposta_ = eposta->text().trimmed();
    // A light test is enough here. The code area can be showing only if kod_gonder accepted this
    // same address with its full format check, and any later change hides the area again.
    if (!eposta_.contains(QLatin1Char('@')))
        throw DogrulamaHatasi(metin(QStringLiteral("eposta_gecersiz")));
    // Also catches an address edited after its code was sent, since that edit hides the area.
    if (kod_alani->isHidden())
        throw DogrulamaHatasi(QStringLiteral("Önce \"Kod gönder\"e bas; e-postana gelen kodu yaz."));
    const QString kod_ = kod->text().trimmed();
    // Both tests are needed: "12345" has only digits but is too short, and "12345a" has the right
    // length but a letter.
    if (kod_.size() != 6 || !bicim::yalniz_rakam(kod_))
        throw DogrulamaHatasi(metin(QStringLiteral("kod_gerekli")));
    // The password is neither trimmed here nor when it is sent, so spaces count as characters.
    // Length is tested before equality: a short password that also differs from its repeat is
    // reported as short.
    if (karakter_sayisi(parola->text()) < ASGARI_PAROLA)
        throw DogrulamaHatasi(metin(QStringLiteral("parola_kisa")));
    if (parola->text() != parola_tekrar->text())
        throw DogrulamaHatasi(QStringLiteral("Parolalar aynı değil."));
    if (!onay->isChecked())
        throw DogrulamaHatasi(metin(QStringLiteral("kosul_onayi_gerekli")));

    Kayit k = Kayit::object();
    k["tur"] = ss(tur_);
    k["ad"] = ss(ad_);
    k["soyad"] = ss(soyad_);
    k["eposta"] = ss(eposta_);
    k["parola"] = ss(parola->text());
    // Unlike the phone and office name, a blank address is sent as an empty string, not as null.
    k["adres"] = ss(adres->text().trimmed());
    k["telefon"] = bos_ise_null(telefon->text().trimmed());
    k["buro_adi"] = bos_ise_null(buro_adi->text().trimmed());
    k["kosul_onay"] = onay->isChecked();
    k["eposta_kodu"] = ss(kod_);
    if (avukat_mi()) {
        k["baro_kodu"] = ss(baro_kodu);
        k["sicil_no"] = ss(sicil_no);
    } else {
        k["il_kodu"] = ss(il_kodu);
    }
    return k;
}

FormDiyalogu::KaydetIslevi KayitPenceresi::kaydet_islevi(const Kayit& veri_)
{
    // The record is captured by value because the function runs later on a worker, when the
    // caller's own record may be gone.
    return [veri_](ApiIstemcisi& api) { return api.kayit(veri_); };
}

// Sets the flag and the buttons together so they cannot drift apart. Disabling vazgec does not
// cover Escape or the window's close button; those end in reject, which reads the flag.
void KayitPenceresi::calisiyor_yap(bool calisiyor)
{
    calisiyor_ = calisiyor;
    kaydet->setEnabled(!calisiyor);
    kaydet->setText(calisiyor ? QStringLiteral("Kaydediliyor…") : QStringLiteral("Hesap aç"));
    vazgec->setEnabled(!calisiyor);
}

void KayitPenceresi::hesap_ac()
{
    if (calisiyor_)
        return;
    Kayit k;
    // Validation runs before the task starts, since veri reads the widgets. On an error nothing is
    // sent and the dialog stays as it was, with the message shown.
    try {
        k = veri();
    } catch (const DogrulamaHatasi& h) {
        hata_goster(h.cumle);
        return;
    }
    // Taken at the moment of sending, so the opener logs in with the password the account was
    // created with, even if the box is edited during the request.
    parola_metni = parola->text();
    hata->hide();
    calisiyor_yap(true);
    calistir(
        this, [api = api_, is = kaydet_islevi(k)]() { return is(*api); },
        [this](Kayit cevap) {
            calisiyor_yap(false);
            const QString calisan_id = kayit::metin(cevap, "calisan_id");
            // Only an answer with an employee id shows this box. It comes before accept, so the
            // user sees the id before the opener starts the login.
            if (!calisan_id.isEmpty())
                kancalar::bilgi(this, QStringLiteral("Hesabın açıldı"),
                                QStringLiteral("Çalışan kimliğin: %1\n\nBunu çalıştığın avukata ver; seni Bağlantılar'dan "
                                               "bu kimlikle ekler. Kimliğini sonra Ayarlar > Hesabım'da da görebilirsin.")
                                    .arg(calisan_id));
            // sonuc must be filled before accept: the opener's accepted handler runs from there
            // and does nothing if it is empty.
            sonuc = std::move(cevap);
            accept();
        },
        [this](const Hata& h) {
            // The dialog stays open with its fields intact, so the user can correct the entry and
            // press the button again.
            calisiyor_yap(false);
            hata_goster(gosterilecek_metin(h));
        });
}

void KayitPenceresi::reject()
{
    // While the account is being opened the dialog stays: closing would hide whether it exists.
    if (calisiyor_)
        return;
    FormDiyalogu::reject();
}

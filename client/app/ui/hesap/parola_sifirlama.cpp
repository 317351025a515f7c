/*
 * Builds a two-step dialog that replaces a forgotten password and drives both steps from one
 * default button. The constructor creates both pages at once and adima_gec() picks the visible
 * one, so adim_ is the state ilerle() branches on. Step 1 asks the server for a code and moves on
 * only when that call succeeds. Step 2 checks the code and both passwords locally, sends them and
 * closes the dialog with accept(). Both calls go through calistir(), and bekliyor() keeps the
 * button disabled until success or failure comes back.
 */
#include "hesap/parola_sifirlama.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "bicim.h"
#include "hata_metinleri.h"
#include "hesap/kayit_penceresi.h"
#include "stil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The caption is used twice, as the visible label and as the name passed to alan_adi_ver(), so the
// two cannot drift apart. The returned widget has no parent until the caller adds it to a layout.
QWidget* alan_(const QString& baslik, QWidget* kutu)
{
    auto* w = new QWidget;
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(4);
    d->addWidget(etiket(baslik, QStringLiteral("caption-strong")));
    d->addWidget(kutu);
    alan_adi_ver(kutu, baslik);
    return w;
}
} // namespace

// `eposta_` only prefills the address, which stays editable in step 1. adima_gec() has to come
// last because it touches both pages, the buttons and the error label.
ParolaSifirlamaPenceresi::ParolaSifirlamaPenceresi(ApiIstemcisiPtr api, const QString& eposta_, QWidget* ust)
    : QDialog(ust), api_(std::move(api))
{
    setWindowTitle(QStringLiteral("Parolamı unuttum"));
    auto* d = new QVBoxLayout(this);
    // The window follows the layout's size hint, so it resizes by itself when a step or the error
    // label is shown or hidden.
    d->setSizeConstraint(QLayout::SetFixedSize);
    const int m = bosluk("space-6");
    d->setContentsMargins(m, m, m, m);
    d->setSpacing(bosluk("space-3"));
    d->addWidget(etiket(QStringLiteral("Parolamı unuttum"), QStringLiteral("section")));

    adim1_ = new QWidget(this);
    auto* a1 = new QVBoxLayout(adim1_);
    a1->setContentsMargins(0, 0, 0, 0);
    a1->setSpacing(bosluk("space-3"));
    a1->addWidget(etiket(QStringLiteral("Hesabının e-posta adresini yaz. Parolanı değiştirmen için 6 haneli bir kod göndereceğiz."),
                         QStringLiteral("body"), true, true));
    eposta = new QLineEdit(eposta_);
    eposta->setPlaceholderText(QStringLiteral("ornek@hukukburosu.com"));
    eposta->setMinimumWidth(380);
    a1->addWidget(alan_(QStringLiteral("E-posta"), eposta));
    d->addWidget(adim1_);

    adim2_ = new QWidget(this);
    auto* a2 = new QVBoxLayout(adim2_);
    a2->setContentsMargins(0, 0, 0, 0);
    a2->setSpacing(bosluk("space-3"));
    bilgi = new QLabel;
    bilgi->setObjectName(QStringLiteral("bilgi"));
    bilgi->setWordWrap(true);
    a2->addWidget(bilgi);
    kod = new QLineEdit;
    kod->setPlaceholderText(QStringLiteral("123456"));
    kod->setMaxLength(6);
    a2->addWidget(alan_(QStringLiteral("E-postadaki kod"), kod));
    parola = new QLineEdit;
    parola->setEchoMode(QLineEdit::Password);
    a2->addWidget(alan_(QStringLiteral("Yeni parola (en az %1 karakter)").arg(ASGARI_PAROLA), parola));
    parola_tekrar = new QLineEdit;
    parola_tekrar->setEchoMode(QLineEdit::Password);
    a2->addWidget(alan_(QStringLiteral("Yeni parola (tekrar)"), parola_tekrar));
    d->addWidget(adim2_);

    hata = new QLabel;
    hata->setObjectName(QStringLiteral("hata"));
    hata->setWordWrap(true);
    hata->hide();
    d->addWidget(hata);

    auto* alt = new QHBoxLayout;
    yeniden = new QPushButton(QStringLiteral("Kodu yeniden gönder"));
    yeniden->setObjectName(QStringLiteral("baglanti"));
    // In a QDialog an auto-default button takes over Enter while it has focus. Switching that off
    // here and on vazgec leaves Enter to `dugme`.
    yeniden->setAutoDefault(false);
    alt->addWidget(yeniden);
    alt->addStretch(1);
    vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    vazgec->setAutoDefault(false);
    alt->addWidget(vazgec);
    dugme = new QPushButton;
    dugme->setObjectName(QStringLiteral("birincil"));
    dugme->setFont(yazi(QStringLiteral("body-strong")));
    dugme->setDefault(true);
    alt->addWidget(dugme);
    d->addLayout(alt);

    connect(yeniden, &QPushButton::clicked, this, [this] { adima_gec(1); });
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme, &QPushButton::clicked, this, &ParolaSifirlamaPenceresi::ilerle);
    adima_gec(1);
}

// Keeps the visible page, the button text and the focus in line with adim_. It clears no field, so
// returning to step 1 through `yeniden` still shows the address typed before.
void ParolaSifirlamaPenceresi::adima_gec(int adim)
{
    adim_ = adim;
    adim1_->setVisible(adim == 1);
    adim2_->setVisible(adim == 2);
    yeniden->setVisible(adim == 2);
    dugme->setText(adim == 1 ? QStringLiteral("Kod gönder") : QStringLiteral("Parolayı değiştir"));
    hata->hide();
    (adim == 1 ? eposta : kod)->setFocus();
}

void ParolaSifirlamaPenceresi::hata_yaz(const QString& metin_)
{
    hata->setText(metin_);
    hata->show();
}

void ParolaSifirlamaPenceresi::bekliyor(bool evet) { dugme->setEnabled(!evet); }

void ParolaSifirlamaPenceresi::ilerle()
{
    // ilerle() is a public slot and can be called without a click, so the disabled button doubles
    // as the guard against a second request while one is running.
    if (!dugme->isEnabled())
        return;
    const QString adres = eposta->text().trimmed();
    if (adim_ == 1) {
        if (!adres.contains(QLatin1Char('@'))) {
            hata_yaz(metin(QStringLiteral("eposta_gecersiz")));
            return;
        }
        bekliyor(true);
        // The job gets copies of the API pointer and the address, so it never reads a widget while
        // it runs.
        calistir(
            this, [api = api_, adres]() { return api->sifirlama_iste(adres); },
            [this, adres](Kayit) {
                bekliyor(false);
                bilgi->setText(QStringLiteral("Bu adres kayıtlıysa kod %1 adresine gönderildi. 30 dakika geçerli. "
                                              "Gelmediyse istenmeyen (spam) klasörüne bak.")
                                   .arg(adres));
                adima_gec(2);
            },
            [this](const Hata& h) {
                bekliyor(false);
                hata_yaz(gosterilecek_metin(h));
            });
        return;
    }
    const QString kod_ = kod->text().trimmed();
    // Both tests are needed: "12345" fails on length, "12a456" on the digit check.
    if (kod_.size() != 6 || !bicim::yalniz_rakam(kod_)) {
        hata_yaz(metin(QStringLiteral("kod_gerekli")));
        return;
    }
    // Counts code points, as registration does: seven emoji outside the basic plane have a QString
    // size of 14 but count as 7 and are refused.
    if (karakter_sayisi(parola->text()) < ASGARI_PAROLA) {
        hata_yaz(metin(QStringLiteral("parola_kisa")));
        return;
    }
    if (parola->text() != parola_tekrar->text()) {
        hata_yaz(QStringLiteral("Parolalar aynı değil."));
        return;
    }
    hata->hide();
    bekliyor(true);
    calistir(
        this, [api = api_, adres, kod_, sifre = parola->text()]() { api->sifirlama_tamamla(adres, kod_, sifre); },
        [this]() {
            bekliyor(false);
            // Closes the dialog as accepted only after the server took the new password; a failure
            // leaves step 2 open with its fields intact for another try.
            accept();
        },
        [this](const Hata& h) {
            bekliyor(false);
            hata_yaz(gosterilecek_metin(h));
        });
}

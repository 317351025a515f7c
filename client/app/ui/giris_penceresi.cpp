/*
 * Logs a user in from a window with two boxes and one button, and gathers the data a session
 * starts with. The button, or Enter in the password box, leads to giris_yap, which checks the
 * boxes and gives giris_sonucu to calistir as a background task. The task's record goes out
 * through girildi, while a failure turns the button back on and shows its text in the label.
 */
#include "giris_penceresi.h"

#include "arka_gorev.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Kayit giris_sonucu(ApiIstemcisi& api, const QString& eposta, const QString& parola)
{
    // The login comes first, since the calls below ask the same client for this account's data. A
    // call that throws ends the function, so no half-filled record is returned.
    api.giris(eposta, parola);
    // A copy: the result's members move in memory as keys are added.
    const Kayit profil = api.ben();
    Kayit sonuc = Kayit::object();
    sonuc["profil"] = profil;
    sonuc["referans"] = api.referans();
    sonuc["listeler"] = kayit::alt(api.listeler(), "listeler");
    sonuc["tercihler"] = api.tercihler();
    if (kayit::mantik(profil, "foto_var")) {
        const QByteArray foto = api.foto();
        sonuc["foto"] = Kayit::binary(Kayit::binary_t::container_type(foto.begin(), foto.end()));
    } else {
        // The key is set in both cases; null stands for a profile without a photo.
        sonuc["foto"] = nullptr;
    }
    sonuc["alanlar"] = kayit::metin(profil, "tur") == QLatin1String("calisan")
                           ? kayit::liste(api.calisma_alanlari(), "alanlar")
                           : Kayit::array();
    return sonuc;
}

GirisPenceresi::GirisPenceresi(ApiIstemcisiPtr api, QWidget* ust)
    : QWidget(ust), api_(std::move(api))
{
    setWindowTitle(QStringLiteral("Avelora"));
    eposta_ = new QLineEdit(this);
    eposta_->setMinimumWidth(360);
    parola_ = new QLineEdit(this);
    parola_->setEchoMode(QLineEdit::Password);
    parola_->setPlaceholderText(QStringLiteral("Parola"));
    durum_ = new QLabel(this);
    durum_->setObjectName(QStringLiteral("hata"));
    durum_->setWordWrap(true);
    durum_->hide();
    dugme_ = new QPushButton(QStringLiteral("Giriş yap"), this);
    dugme_->setObjectName(QStringLiteral("birincil"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("E-posta"), eposta_);
    form->addRow(QStringLiteral("Parola"), parola_);
    auto* dizilim = new QVBoxLayout(this);
    dizilim->addLayout(form);
    dizilim->addWidget(durum_);
    dizilim->addWidget(dugme_);

    connect(eposta_, &QLineEdit::returnPressed, parola_, qOverload<>(&QWidget::setFocus));
    connect(parola_, &QLineEdit::returnPressed, this, &GirisPenceresi::giris_yap);
    connect(dugme_, &QPushButton::clicked, this, &GirisPenceresi::giris_yap);
}

void GirisPenceresi::hata_goster(const QString& metin)
{
    durum_->setText(metin);
    durum_->show();
}

void GirisPenceresi::giris_yap()
{
    const QString eposta = eposta_->text().trimmed();
    // Unlike the address, the password is taken as typed, because spaces at its ends may belong to
    // it.
    const QString parola = parola_->text();
    if (eposta.isEmpty() || parola.isEmpty()) {
        hata_goster(QStringLiteral("E-posta ve parolayı yaz."));
        return;
    }
    dugme_->setEnabled(false);
    dugme_->setText(QStringLiteral("Giriliyor…"));
    durum_->hide();
    // The task gets copies of the client pointer and both texts, so it reads no widget from the
    // worker.
    calistir(
        this, [api = api_, eposta, parola]() { return giris_sonucu(*api, eposta, parola); },
        [this](Kayit sonuc) { emit girildi(sonuc); },
        [this](const Hata& h) {
            dugme_->setEnabled(true);
            dugme_->setText(QStringLiteral("Giriş yap"));
            hata_goster(gosterilecek_metin(h));
        });
}

#include "ortak/kancalar.h"
#include "urun.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QSystemTrayIcon>

namespace kancalar {

namespace {

QPointer<QSystemTrayIcon>& tepsi()
{
    static QPointer<QSystemTrayIcon> t;
    return t;
}

Kancalar& etkin_ref()
{
    static Kancalar k = gercekler();
    return k;
}

} // namespace

Kancalar gercekler()
{
    Kancalar k;
    k.bilgi = [](QWidget* ust, const QString& baslik, const QString& metin) {
        QMessageBox::information(ust, baslik, metin);
    };
    k.uyari = [](QWidget* ust, const QString& baslik, const QString& metin) {
        QMessageBox::warning(ust, baslik, metin);
    };
    k.soru = [](QWidget* ust, const QString& baslik, const QString& metin) {
        return QMessageBox::question(ust, baslik, metin, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No)
               == QMessageBox::Yes;
    };
    k.dosya_sec = [](QWidget* ust, const QString& baslik, const QString& klasor,
                     const QString& suzgec) {
        return QFileDialog::getOpenFileName(ust, baslik, klasor, suzgec);
    };
    k.dosyalar_sec = [](QWidget* ust, const QString& baslik, const QString& klasor,
                        const QString& suzgec) {
        return QFileDialog::getOpenFileNames(ust, baslik, klasor, suzgec);
    };
    k.kayit_yeri_sec = [](QWidget* ust, const QString& baslik, const QString& onerilen_yol,
                          const QString& suzgec) {
        return QFileDialog::getSaveFileName(ust, baslik, onerilen_yol, suzgec);
    };
    k.disarida_ac = [](const QUrl& adres) { return QDesktopServices::openUrl(adres); };
    k.bildirim = [](const QString& baslik, const QString& metin) {
        QSystemTrayIcon* t = tepsi();
        if (t && QSystemTrayIcon::supportsMessages())
            t->showMessage(baslik, metin, QSystemTrayIcon::Information);
    };
    k.ayarlar = [] {
        return std::make_unique<QSettings>(QString::fromLatin1(urun::KURUM_ADI), urun::ad());
    };
    return k;
}

Kancalar& etkin() { return etkin_ref(); }

void sifirla() { etkin_ref() = gercekler(); }

Degistirici::Degistirici(Kancalar yeni) : onceki_(etkin_ref())
{
    etkin_ref() = std::move(yeni);
}

Degistirici::~Degistirici() { etkin_ref() = std::move(onceki_); }

void tepsi_simgesi_ayarla(QSystemTrayIcon* simge) { tepsi() = simge; }

QSystemTrayIcon* tepsi_simgesi() { return tepsi(); }

void bilgi(QWidget* ust, const QString& baslik, const QString& metin)
{
    if (auto f = etkin().bilgi)
        f(ust, baslik, metin);
}

void uyari(QWidget* ust, const QString& baslik, const QString& metin)
{
    if (auto f = etkin().uyari)
        f(ust, baslik, metin);
}

bool soru(QWidget* ust, const QString& baslik, const QString& metin)
{
    auto f = etkin().soru;
    return f ? f(ust, baslik, metin) : false;
}

QString dosya_sec(QWidget* ust, const QString& baslik, const QString& klasor, const QString& suzgec)
{
    auto f = etkin().dosya_sec;
    return f ? f(ust, baslik, klasor, suzgec) : QString();
}

QStringList dosyalar_sec(QWidget* ust, const QString& baslik, const QString& klasor,
                         const QString& suzgec)
{
    auto f = etkin().dosyalar_sec;
    return f ? f(ust, baslik, klasor, suzgec) : QStringList();
}

QString kayit_yeri_sec(QWidget* ust, const QString& baslik, const QString& onerilen_yol,
                       const QString& suzgec)
{
    auto f = etkin().kayit_yeri_sec;
    return f ? f(ust, baslik, onerilen_yol, suzgec) : QString();
}

bool disarida_ac(const QUrl& adres)
{
    auto f = etkin().disarida_ac;
    return f ? f(adres) : false;
}

bool dosyayi_ac(const QString& yol) { return disarida_ac(QUrl::fromLocalFile(yol)); }

void bildirim(const QString& baslik, const QString& metin)
{
    if (auto f = etkin().bildirim)
        f(baslik, metin);
}

std::unique_ptr<QSettings> ayarlar()
{
    auto f = etkin().ayarlar;
    return f ? f() : gercekler().ayarlar();
}

} // namespace kancalar

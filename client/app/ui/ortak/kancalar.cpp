/*
 * Provides the real Qt implementations of the hooks and keeps the one active set that the free
 * functions call through. gercekler() builds a fresh set, etkin_ref() stores the active one, and
 * sifirla() and Degistirici overwrite that stored set. A call such as soru() copies its hook out
 * of the active set, checks that it is not empty and runs the copy. The tray icon is remembered
 * apart from the hooks, so replacing or resetting them does not unregister it.
 */
#include "ortak/kancalar.h"
#include "stil.h"
#include "urun.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace kancalar {

namespace {

// Edge length in logical pixels; kutu_resmi multiplies it by the screen's pixel ratio.
constexpr int KUTU_SIMGESI = 40;

// Icon-font name and colour token of each kind of box.
std::pair<QString, QString> kutu_simgesi(KutuTuru tur)
{
    switch (tur) {
    case KutuTuru::uyari:
        return {QStringLiteral("warning-fill"), QStringLiteral("sure-ink")};
    case KutuTuru::soru:
        return {QStringLiteral("question-fill"), QStringLiteral("brand")};
    case KutuTuru::bilgi:
        break;
    }
    // Reached by bilgi through the break, and by a value outside the enumerators, so the function
    // returns a picture on every path.
    return {QStringLiteral("info-fill"), QStringLiteral("brand")};
}

// Draws in device pixels and then tags the picture with the ratio, so it stays sharp at an
// unchanged apparent size: at ratio 1.5 it is drawn 60 pixels wide and shown as 40 logical ones.
QPixmap kutu_resmi(KutuTuru tur, qreal oran)
{
    const auto [ad, renk_adi] = kutu_simgesi(tur);
    const int piksel = qRound(KUTU_SIMGESI * oran);
    QPixmap p = QPixmap::fromImage(simge_goruntusu(ad, renk_q(renk_adi), piksel));
    p.setDevicePixelRatio(oran);
    return p;
}

// A QPointer turns null when the icon is destroyed, which lets the notification hook test it
// instead of keeping a dangling address.
QPointer<QSystemTrayIcon>& tepsi()
{
    static QPointer<QSystemTrayIcon> t;
    return t;
}

// Built on first use, so it does not depend on the initialisation order of other statics.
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
        // The temporary unique_ptr lives until the end of the full expression, so the box exists
        // throughout exec() and is destroyed right after it.
        mesaj_kutusu(ust, KutuTuru::bilgi, baslik, metin)->exec();
    };
    k.uyari = [](QWidget* ust, const QString& baslik, const QString& metin) {
        mesaj_kutusu(ust, KutuTuru::uyari, baslik, metin)->exec();
    };
    k.soru = [](QWidget* ust, const QString& baslik, const QString& metin) {
        return mesaj_kutusu(ust, KutuTuru::soru, baslik, metin)->exec() == QMessageBox::Yes;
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
        // Without a registered icon, or on a system whose tray cannot show messages, the
        // notification is dropped silently.
        if (t && QSystemTrayIcon::supportsMessages())
            t->showMessage(baslik, metin, QSystemTrayIcon::Information);
    };
    k.ayarlar = [] {
        // Each call creates a new QSettings object that the caller owns; objects with the same
        // names share the same stored values.
        return std::make_unique<QSettings>(QString::fromLatin1(urun::KURUM_ADI), urun::ad());
    };
    return k;
}

std::unique_ptr<QMessageBox> mesaj_kutusu(QWidget* ust, KutuTuru tur, const QString& baslik,
                                          const QString& metin)
{
    auto kutu = std::make_unique<QMessageBox>(ust);
    kutu->setWindowTitle(baslik);
    kutu->setText(metin);
    // Uses the parent's ratio because screens may differ; without a parent the application-wide
    // ratio is used.
    const qreal oran = ust ? ust->devicePixelRatioF() : qApp->devicePixelRatio();
    // A picture of our own, not Qt's: QMessageBox::setIcon would bring the style's triangle.
    kutu->setIconPixmap(kutu_resmi(tur, oran));
    if (tur == KutuTuru::soru) {
        kutu->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        kutu->setDefaultButton(QMessageBox::No);
    } else {
        kutu->setStandardButtons(QMessageBox::Ok);
    }
    // The style sheet turns the button pictures off for every button box; this box does not
    // rely on a sheet being applied.
    for (QAbstractButton* b : kutu->buttons())
        b->setIcon(QIcon());
    return kutu;
}

Kancalar& etkin() { return etkin_ref(); }

void sifirla() { etkin_ref() = gercekler(); }

// The old set is saved in the initialiser, before the body overwrites it. Nested objects must end
// in reverse order of creation, or an older set would be put back over a newer one.
Degistirici::Degistirici(Kancalar yeni) : onceki_(etkin_ref())
{
    etkin_ref() = std::move(yeni);
}

Degistirici::~Degistirici() { etkin_ref() = std::move(onceki_); }

void tepsi_simgesi_ayarla(QSystemTrayIcon* simge) { tepsi() = simge; }

QSystemTrayIcon* tepsi_simgesi() { return tepsi(); }

void bilgi(QWidget* ust, const QString& baslik, const QString& metin)
{
    // Works on a copy, so the callable stays alive even if the active set is replaced while the
    // box is open.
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

// Goes through the same hook as web addresses, so replacing disarida_ac covers local files too.
bool dosyayi_ac(const QString& yol) { return disarida_ac(QUrl::fromLocalFile(yol)); }

void bildirim(const QString& baslik, const QString& metin)
{
    if (auto f = etkin().bildirim)
        f(baslik, metin);
}

std::unique_ptr<QSettings> ayarlar()
{
    auto f = etkin().ayarlar;
    // Here an empty hook falls back to the real store, because callers need a settings object and
    // not a null pointer.
    return f ? f() : gercekler().ayarlar();
}

} // namespace kancalar

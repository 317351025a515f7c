#pragma once
// Replaceable doors to the outside world: message boxes and questions, file dialogs, opening a
// file or address in another program, desktop notifications and the settings store. Screens call
// the free functions below; tests replace the hooks (see tests/destek/sahte_kancalar.h) so they
// never block on a modal box, open a browser or touch a real user's settings.
// Interface thread only.

#include <QList>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;
class QSystemTrayIcon;

namespace kancalar {

// The program's message box, built but not shown: its picture comes from the icon font
// (information, warning, question) and its buttons carry no pictures. The real bilgi, uyari and
// soru hooks show this box; a question has "Evet"/"Hayır" with "Hayır" as the default.
enum class KutuTuru { bilgi, uyari, soru };
std::unique_ptr<QMessageBox> mesaj_kutusu(QWidget* ust, KutuTuru tur, const QString& baslik,
                                          const QString& metin);

struct Kancalar
{
    // Information and warning boxes with an OK button.
    std::function<void(QWidget* ust, const QString& baslik, const QString& metin)> bilgi;
    std::function<void(QWidget* ust, const QString& baslik, const QString& metin)> uyari;
    // A yes/no question; true for yes. "No" is the default button, so Enter never confirms a
    // deletion by accident.
    std::function<bool(QWidget* ust, const QString& baslik, const QString& metin)> soru;
    // File dialogs; an empty result (or list) means the user cancelled.
    std::function<QString(QWidget* ust, const QString& baslik, const QString& klasor,
                          const QString& suzgec)>
        dosya_sec;
    std::function<QStringList(QWidget* ust, const QString& baslik, const QString& klasor,
                              const QString& suzgec)>
        dosyalar_sec;
    std::function<QString(QWidget* ust, const QString& baslik, const QString& onerilen_yol,
                          const QString& suzgec)>
        kayit_yeri_sec;
    // Opens a file (file:// address) or a web address in the system's program; false when the
    // system could not.
    std::function<bool(const QUrl& adres)> disarida_ac;
    // A desktop notification.
    std::function<void(const QString& baslik, const QString& metin)> bildirim;
    // The settings store (organisation "ZELT", application "Avelora").
    std::function<std::unique_ptr<QSettings>()> ayarlar;
};

// The real implementations.
Kancalar gercekler();
// The hooks in use now; tests assign to its members.
Kancalar& etkin();
// Back to the real implementations.
void sifirla();

// Replaces the hooks for as long as it lives, then puts back what was there before.
class Degistirici
{
public:
    explicit Degistirici(Kancalar yeni);
    ~Degistirici();
    Degistirici(const Degistirici&) = delete;
    Degistirici& operator=(const Degistirici&) = delete;

private:
    Kancalar onceki_;
};

// The tray icon that carries desktop notifications; the real notifier shows nothing while none
// is registered (or after it is destroyed).
void tepsi_simgesi_ayarla(QSystemTrayIcon* simge);
QSystemTrayIcon* tepsi_simgesi();

// What screens call. An empty hook counts as "nothing happened": no answer, no file, false.
void bilgi(QWidget* ust, const QString& baslik, const QString& metin);
void uyari(QWidget* ust, const QString& baslik, const QString& metin);
bool soru(QWidget* ust, const QString& baslik, const QString& metin);
QString dosya_sec(QWidget* ust, const QString& baslik, const QString& klasor = {},
                  const QString& suzgec = {});
QStringList dosyalar_sec(QWidget* ust, const QString& baslik, const QString& klasor = {},
                         const QString& suzgec = {});
QString kayit_yeri_sec(QWidget* ust, const QString& baslik, const QString& onerilen_yol,
                       const QString& suzgec = {});
bool disarida_ac(const QUrl& adres);
// A local file in its system program.
bool dosyayi_ac(const QString& yol);
void bildirim(const QString& baslik, const QString& metin);
std::unique_ptr<QSettings> ayarlar();

} // namespace kancalar

#pragma once
// The one main window of a login (or of the serverless view): side menu on the left; top bar,
// the serverless band and the page stack on the right. It routes every request to go somewhere
// to the right page, accepts dropped files, applies the preferences and, for office staff, keeps
// the chosen workspace and its shared sections in step with the server.

#include "kayit.h"

#include <QHash>
#include <QMainWindow>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>

class QFrame;
class QMimeData;
class QStackedWidget;
class QTimer;
class DosyalarSayfasi;
class RehberSayfasi;
class SurelerSayfasi;
class TakvimSayfasi;
class UstCubuk;
class YanMenu;

// Dropped files. The document area brings the real handling (archive, then the paper form); until
// then acceptable files go to a replaceable stand-in that does nothing.
namespace birakma {
// Of these local paths, those with an extension the document area accepts naming an existing regular file, in order.
QStringList birakilabilir(const QStringList& yollar);
// Called once per accepted file with the window as parent; `bitti` (saved or not) refreshes pages.
using Isleyici = std::function<void(QWidget* ust, const QString& yol, std::function<void(bool)> bitti)>;
Isleyici& belge_birak_yer_tutucusu();
} // namespace birakma

class AnaPencere : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int ASGARI_GENISLIK = 1040;
    static constexpr int ASGARI_YUKSEKLIK = 600;
    static constexpr int ALAN_YENILEME_MS = 120000;

    AnaPencere(Kayit profil, bool sunucusuz, QWidget* ust = nullptr);
    ~AnaPencere() override;

    const Kayit& profil() const { return profil_; }
    bool sunucusuz() const { return sunucusuz_; }

    YanMenu* yan_menu() const { return yan_menu_; }
    UstCubuk* ust_cubuk() const { return ust_cubuk_; }
    QFrame* bant() const { return bant_; }
    // The page of a module, made now if it has not been shown yet; nullptr for an unknown key.
    QWidget* sayfa(const QString& anahtar);
    // Whether the page of a module has been made (pages are made when first needed).
    bool sayfa_kuruldu(const QString& anahtar) const { return kurulanlar_.contains(anahtar); }
    // Key of the page shown now.
    QString gecerli() const;
    // The two-minute workspace refresh; none for a lawyer and in the serverless view.
    QTimer* alan_zamanlayicisi() const { return alan_zamanlayicisi_; }
    bool alan_yenileniyor() const { return alan_yenileniyor_; }

    // Normal (restored) size for an available screen area: at most 1320 × 840, 40 px inside the
    // area, never below the minimum.
    static QSize normal_boyut(const QRect& alan);

    // Hook for the screen lock: while it answers true nothing can be dropped on the window.
    std::function<bool()> kilitli_mi;

public slots:
    // Selects a module in the side menu, which shows its page.
    void git(const QString& anahtar);
    void _dosyaya_git(const QString& id);
    void _kisiye_git(const QString& id);
    void _yeni(const QString& oge);
    void _profil_eylemi(const QString& anahtar);
    // A search hit: tur, id and kayit.
    void _aramadan_git(const Kayit& isabet);
    // A notification target: kind "dosya" opens a case file, any other selects a module.
    void _bildirime_git(const QString& tur, const QString& deger);
    void _tercihleri_uygula();
    void _alanlari_yenile();

signals:
    void oturumu_kapat();
    // Posted when the server reports a lost workspace; delivered on the interface thread.
    void _alan_kayboldu();
    // Something the notification centre lists has changed (a connection, a community request or
    // choice); the centre reloads on it.
    void bildirimler_eskidi();

protected:
    // Closing the window ends the program: open writings with unsaved text are asked about first.
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void sayfalari_kur();
    QWidget* sayfa_yap(const QString& anahtar);
    DosyalarSayfasi* dosyalar();
    RehberSayfasi* rehber();
    TakvimSayfasi* takvim();
    SurelerSayfasi* sureler();
    void _goster(const QString& anahtar);
    void _calisan_alanini_uygula();
    void _alan_degisti(const Kayit& alan);
    void _boyutla();
    QStringList birakilacaklar(const QMimeData* veri) const;
    bool calisan_mi() const;

    Kayit profil_;
    bool sunucusuz_;
    YanMenu* yan_menu_ = nullptr;
    UstCubuk* ust_cubuk_ = nullptr;
    QFrame* bant_ = nullptr;
    QStackedWidget* yigin_ = nullptr;
    // Module key → its page, or the empty stand-in that holds its place in the stack until the
    // page is first needed.
    QHash<QString, QWidget*> sayfalar_;
    QSet<QString> kurulanlar_;
    QHash<QString, QString> adlar_;
    QTimer* alan_zamanlayicisi_ = nullptr;
    bool alan_yenileniyor_ = false;
};

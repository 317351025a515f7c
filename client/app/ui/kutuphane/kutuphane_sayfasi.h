#pragma once
// The "Kütüphane" page: the decisions of the library as cards, searched over their fields, full
// texts and PDF texts, filtered by court ("Diğer" for the courts without a button of their own)
// and by tag, exported as shown. The empty-state card shows while the library has nothing.

#include "ortak/disari_aktar.h"
#include "kayit.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <optional>

class IlkYukleme;
class KararSatiri;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

class KutuphaneSayfasi : public QWidget
{
    Q_OBJECT
public:
    // YUKLENIYOR: before the first answer, and with its error when that first load failed.
    enum Gorunum { BOS = 0, LISTE = 1, YUKLENIYOR = 2 };

    explicit KutuphaneSayfasi(QWidget* ust = nullptr);

    void yenile();
    void listeyi_doldur(const Kayit& cevap);
    // The court filter: "tumu", a court key or "diger".
    void filtre_sec(const QString& filtre);
    const QString& filtre() const { return filtre_; }
    // The chosen tag, none for "Tüm etiketler".
    std::optional<QString> etiket() const;
    Gorunum gorunum() const;

    // The decision window for a decision (used by the global search); refreshes after a change.
    void ac(const QString& karar_id);
    // The form for a new decision; refreshes after a save. True when one was saved.
    bool yeni();

    // What "Dışa aktar" saves: the list as shown.
    disari_aktar::RaporVerisi rapor() const;
    const Kayit& gosterilen() const { return gosterilen_; }

    QStackedWidget* yigin = nullptr;
    QLineEdit* arama = nullptr;
    QTimer* arama_zamanlayici = nullptr;
    QToolButton* disari = nullptr;
    QPushButton* ekle = nullptr;
    QHash<QString, QToolButton*> filtre_dugmeleri;
    QWidget* etiket_kutusu = nullptr;   // QComboBox or Secici, "Tüm etiketler" first
    QList<KararSatiri*> satirlar;
    QLabel* eslesme_yok = nullptr;
    IlkYukleme* ilk_yukleme = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QVBoxLayout* liste_ = nullptr;
    QString filtre_ = QStringLiteral("tumu");
    Kayit gosterilen_ = Kayit::array();
    quint64 sira_ = 0;
};

#pragma once
// The "Yazı masası" module page: the user's writings or templates, a search field, the entries to
// a new writing, a new template and AI drafting. Rows open in independent editor windows.

#include "kayit.h"

#include <QHash>
#include <QWidget>

class BosDurum;
class IlkYukleme;
class ListeTablosu;
struct Satir;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class YaziDuzenleyici;

class YaziMasasiSayfasi : public QWidget
{
    Q_OBJECT
public:
    // YUKLENIYOR: before the first answer, and with its error when that first load failed.
    enum Gorunum { BOS = 0, LISTE = 1, YUKLENIYOR = 2 };
    // What the list card shows under its search row.
    enum Icerik { TABLO = 0, SABLON_YOK = 1, SONUC_YOK = 2 };
    enum Sutunlar { AD = 0, TUR, DOSYA, SURUM, SON_DEGISIKLIK };

    explicit YaziMasasiSayfasi(QWidget* ust = nullptr);

    // Reloads the list for the chosen filter and the search text; other screens call it after a
    // change (a dropped file, a save in an editor).
    void yenile();
    // Draws an answer of the writings list.
    void listeyi_doldur(Kayit cevap);
    // Chooses the "Şablonlar" (true) or "Yazılar" (false) filter and reloads.
    void sablonlari_sec(bool sablonlar);

    bool sablonlar() const { return sablonlar_; }
    // Whether the last unfiltered answer was empty (true until one arrives).
    bool yazi_yok() const { return yazi_yok_; }
    Gorunum gorunum() const;
    Icerik icerik_gorunumu() const;

    // Editors opened from the page; each calls yenile after it saves.
    YaziDuzenleyici* yeni_yazi();
    YaziDuzenleyici* yapay_zekayla_yaz();
    YaziDuzenleyici* yeni_sablon();
    YaziDuzenleyici* ac(const QString& yazi_id);
    // The row menu: "Aç" and "Sil" (record name "Şablon" under the templates filter).
    QMenu* satir_menusu(int satir);

    static Satir satir_yap(const Kayit& yazi);

    QStackedWidget* yigin = nullptr;
    // On the empty-state card, for a user who has templates but no writings yet.
    QPushButton* sablonlara_git = nullptr;
    QLineEdit* arama = nullptr;
    QToolButton* yazilar_dugmesi = nullptr;
    QToolButton* sablonlar_dugmesi = nullptr;
    QPushButton* yapay_zeka = nullptr;
    QPushButton* yeni = nullptr;
    QStackedWidget* icerik = nullptr;
    ListeTablosu* tablo = nullptr;
    BosDurum* sablon_yok = nullptr;
    BosDurum* sonuc_yok = nullptr;
    QLabel* ipucu = nullptr;
    IlkYukleme* ilk_yukleme = nullptr;
    QTimer* arama_zamanlayici = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* bos_kart_yap();
    QWidget* liste_karti_yap();
    // Asks whether the user has templates, to offer them on the empty-state card.
    void sablonlari_yokla();

    bool sablonlar_ = false;
    bool yazi_yok_ = true;
    quint64 liste_sirasi_ = 0;
    quint64 yoklama_sirasi_ = 0;
};

#pragma once
// The "Notlar" module page: the quick-note bar, the type and reminder chips, the search, the
// export without private notes, and the notes as a grid of cards (three columns on a wide page,
// two otherwise).

#include "ortak/disari_aktar.h"
#include "kayit.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class IlkYukleme;
class NotKarti;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

class NotlarSayfasi : public QWidget
{
    Q_OBJECT
public:
    // YUKLENIYOR: before the first answer, and with its error when that first load failed.
    enum Gorunum { BOS = 0, ICERIK = 1, YUKLENIYOR = 2 };
    // The chip key of "Hatırlatmalı": types are trimmed, so none begins with a line break.
    static inline const QString HATIRLATMALI = QStringLiteral("\nhatirlatmali");

    explicit NotlarSayfasi(QWidget* ust = nullptr);

    // The form for a new note with `onerilen` as its text and the given links; after a save the
    // quick-note field is cleared and the page reloads. True when a note was saved.
    bool yeni(const QString& onerilen = {}, const std::optional<QString>& dosya_id = std::nullopt,
              const std::optional<QString>& kisi_id = std::nullopt);
    // The form for a note; reloads after a save or deletion. True when something changed.
    bool duzenle(const Kayit& n);
    void yenile();

    void listeyi_doldur(Kayit cevap);
    // "" for "Tümü", HATIRLATMALI, or a type.
    void filtre_sec(const QString& anahtar);
    Gorunum gorunum() const;
    int sutun_sayisi() const { return sutun_; }
    // What "Dışa aktar" saves: the last loaded list without private notes.
    disari_aktar::RaporVerisi rapor() const;

    QStackedWidget* yigin = nullptr;
    QLineEdit* hizli = nullptr;
    QPushButton* ayrintili = nullptr;
    QHash<QString, QToolButton*> filtre_dugmeleri;
    QToolButton* disa_aktar = nullptr;
    QLineEdit* arama = nullptr;
    QTimer* arama_zamanlayici = nullptr;
    IlkYukleme* ilk_yukleme = nullptr;
    QGridLayout* izgara = nullptr;
    QLabel* filtrede_yok = nullptr;   // "Bu filtrede not yok."
    QList<QPointer<NotKarti>> kartlar;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void hizli_kaydet();
    void kartlari_kur();
    // Puts the cards into the grid row by row for the page's width.
    void yerlestir();

    std::optional<QString> tur_;
    bool hatirlatmali_ = false;
    Kayit son_liste_ = Kayit::array();
    int sutun_ = 2;
    bool hizli_kaydediliyor_ = false;
    quint64 liste_sirasi_ = 0;
};

#pragma once
// The "Dosyalar" module page: the case files with a search field and status filters, the entry to
// the case-file form, and the host of the case-file card, which replaces the list in the page.

#include "ortak/disari_aktar.h"
#include "kayit.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <utility>

class DosyaKarti;
class IlkYukleme;
class ListeTablosu;
struct Satir;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTimer;
class QToolButton;

// Status filter chips in order: (key, caption); the empty key is "Tümü".
const QList<std::pair<QString, QString>>& DOSYA_FILTRELERI();
const QStringList& DOSYA_SUTUNLARI();

class DosyalarSayfasi : public QWidget
{
    Q_OBJECT
public:
    // YUKLENIYOR: before the first answer, and with its error when that first load failed.
    enum Gorunum { BOS = 0, LISTE = 1, KART = 2, YUKLENIYOR = 3 };

    explicit DosyalarSayfasi(QWidget* ust = nullptr);

    void dosya_ac(const QString& dosya_id);
    void yeni_dosya();
    void duzenle(const Kayit& dosya);
    void yenile();

    // What a `dosyalar` answer shows: the empty state, the list (with rows or the "no match"
    // line), or — behind an open card — the card.
    void listeyi_doldur(Kayit cevap);
    // After a save: the conflict warnings of the result, then the card.
    void kaydedildi(const Kayit& sonuc, const QString& dosya_id);
    Gorunum gorunum() const;
    std::optional<QString> durum() const { return durum_; }
    void filtre_sec(const std::optional<QString>& durum);
    // What "Dışa aktar" saves: the visible table under the active filter and search.
    disari_aktar::RaporVerisi rapor() const;

    QStackedWidget* yigin = nullptr;
    QLineEdit* arama = nullptr;
    ListeTablosu* tablo = nullptr;
    QLabel* eslesme_yok = nullptr;
    DosyaKarti* kart = nullptr;
    IlkYukleme* ilk_yukleme = nullptr;
    QTimer* arama_zamanlayici = nullptr;
    QList<QToolButton*> filtre_dugmeleri;

signals:
    void kisiye_git(const QString& kisi_id);

protected:
    void showEvent(QShowEvent* e) override;

private:
    static Satir satir_yap(const Kayit& d);
    void satir_ac(int satir);
    void karti_kapat();
    void formu_ac(const std::optional<Kayit>& dosya);

    std::optional<QString> durum_;
    std::optional<QString> acik_dosya_;
    quint64 liste_sirasi_ = 0;
    quint64 dosya_sirasi_ = 0;
};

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
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QToolButton;

// Status filter chips in order: (key, caption); the empty key is "Tümü".
const QList<std::pair<QString, QString>>& DOSYA_FILTRELERI();
const QStringList& DOSYA_SUTUNLARI();

class DosyalarSayfasi : public QWidget
{
    Q_OBJECT
public:
    enum Gorunum { BOS = 0, LISTE = 1, KART = 2 };

    explicit DosyalarSayfasi(QWidget* ust = nullptr);

    void dosya_ac(const QString& dosya_id);
    void yeni_dosya();
    void duzenle(const Kayit& dosya);
    void yenile();

    // What a `dosyalar` answer shows: the empty state, the list (with rows or the "no match"
    // line), or — behind an open card — the card.
    void listeyi_doldur(const Kayit& cevap);
    // After a save: the conflict warnings of the result, then the card.
    void kaydedildi(const Kayit& sonuc, const QString& dosya_id);
    Gorunum gorunum() const;
    std::optional<QString> durum() const { return durum_; }
    void filtre_sec(const std::optional<QString>& durum);
    // What "Dışa aktar" saves: the visible table under the active filter and search.
    disari_aktar::RaporVerisi rapor() const;

    QStackedWidget* yigin = nullptr;
    QLineEdit* arama = nullptr;
    QTableWidget* tablo = nullptr;
    QLabel* eslesme_yok = nullptr;
    DosyaKarti* kart = nullptr;
    QTimer* arama_zamanlayici = nullptr;
    QList<QToolButton*> filtre_dugmeleri;

signals:
    void kisiye_git(const QString& kisi_id);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void satir_doldur(int satir, const Kayit& d);
    void satir_ac(int satir);
    void karti_kapat();
    void formu_ac(const std::optional<Kayit>& dosya);

    std::optional<QString> durum_;
    std::optional<QString> acik_dosya_;
    quint64 liste_sirasi_ = 0;
    quint64 dosya_sirasi_ = 0;
};

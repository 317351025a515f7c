#pragma once
// The "Evrak" module page: incoming and outgoing papers with a search field and direction chips,
// the entry to the paper form and to the service-notice reader (" Evrak oku").

#include "ortak/disari_aktar.h"
#include "kayit.h"

#include <QHash>
#include <QWidget>
#include <optional>

class IlkYukleme;
class ListeTablosu;
struct Satir;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

// Direction chips in order: (key, caption); the empty key is "Tümü".
const QList<std::pair<QString, QString>>& EVRAK_FILTRELERI();

class EvrakSayfasi : public QWidget
{
    Q_OBJECT
public:
    // YUKLENIYOR: before the first answer, and with its error when that first load failed.
    enum Gorunum { BOS = 0, LISTE = 1, YUKLENIYOR = 2 };
    enum Sutunlar { TARIH = 0, CIPLER, TUR, BASLIK, DOSYA, TEBLIG, BELGE };

    explicit EvrakSayfasi(QWidget* ust = nullptr);

    void yenile();
    // An empty paper form, for the case file when given. After a save, the notice of the deadline
    // the paper started (when it started one), then a reload. True when something was saved.
    bool yeni(const std::optional<QString>& dosya_id = std::nullopt);
    // The form on an existing paper; reloads after a save or deletion. True when something changed.
    bool duzenle(const Kayit& evrak);
    // Fetches the paper and opens its form (a search hit carries only the id).
    void ac(const QString& evrak_id);

    void listeyi_doldur(Kayit cevap);
    void filtre_sec(const std::optional<QString>& yon);
    std::optional<QString> yon() const { return yon_; }
    Gorunum gorunum() const;
    // What "Dışa aktar" saves: the table as shown, under the direction filter.
    disari_aktar::RaporVerisi rapor() const;

    static Satir satir_yap(const Kayit& evrak);

    QStackedWidget* yigin = nullptr;
    QLineEdit* arama = nullptr;
    ListeTablosu* tablo = nullptr;
    QLabel* eslesme_yok = nullptr;
    IlkYukleme* ilk_yukleme = nullptr;
    QTimer* arama_zamanlayici = nullptr;
    QToolButton* evrak_oku = nullptr;
    QPushButton* ekle = nullptr;
    QHash<QString, QToolButton*> filtre_dugmeleri;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void satir_ac(int satir);
    // The record of a row the table has made from the last answer.
    const Kayit* kayit_bul(const QString& kimlik) const;
    // Paperclip buttons only for the rows in view: ten thousand cell widgets would cost seconds
    // before the first paint.
    void belge_hucrelerini_yerlestir();

    std::optional<QString> yon_;
    QHash<QString, Kayit> satir_kayitlari_;
    quint64 liste_sirasi_ = 0;
    quint64 acma_sirasi_ = 0;
};

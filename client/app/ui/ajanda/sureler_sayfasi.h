#pragma once
// The "Süreler" module page: statutory deadlines ordered by their last day, coloured by how near
// they are, with status filters and a "Yapıldı" box on every row.

#include "ortak/disari_aktar.h"
#include "ortak/sayfalar.h"
#include "kayit.h"

#include <QHash>
#include <QWidget>
#include <optional>

class IlkYukleme;
class ListeTablosu;
struct Satir;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

// Status filter chips in order: (key, caption); the empty key is "Tümü".
const FiltreSecenekleri& SURE_FILTRELERI();

class SurelerSayfasi : public QWidget
{
    Q_OBJECT
public:
    // YUKLENIYOR: before the first answer, and with its error when that first load failed.
    enum Gorunum { BOS = 0, LISTE = 1, YUKLENIYOR = 2 };
    enum Sutunlar { SON_GUN = 0, KALAN, NE_ICIN, DOSYA, DAYANAK, YAPILDI };
    // The pause between a status change and the reload that shows it.
    static constexpr int YENILEME_MS = 250;

    explicit SurelerSayfasi(QWidget* ust = nullptr);

    void yenile();
    // An empty deadline form (for the case file, when given); true when something was saved.
    bool yeni(const std::optional<QString>& dosya_id = std::nullopt);
    void duzenle(const Kayit& sure);
    void filtre_sec(const QString& durum);
    const QString& durum() const { return durum_; }
    Gorunum gorunum() const;

    // Draws the table page from a `sureler` answer ("Bu filtrede süre yok." when it is empty).
    void listeyi_doldur(Kayit cevap);
    // Whether the row's "Yapıldı" box is ticked, as shown.
    bool yapildi(int satir) const;
    // Ticks or unticks the row's box as a click on it does, and sends the change.
    void yapildi_degistir(int satir);
    // What "Dışa aktar" saves: the table under the active filter.
    disari_aktar::RaporVerisi rapor() const;

    QStackedWidget* yigin = nullptr;
    ListeTablosu* tablo = nullptr;
    QLabel* bos_filtre = nullptr;
    IlkYukleme* ilk_yukleme = nullptr;
    QHash<QString, QToolButton*> filtre_dugmeleri;
    QPushButton* ekle = nullptr;
    QTimer* yeniden_yukleme = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    Satir satir_yap(const Kayit& sure) const;
    std::optional<Kayit> kayit_bul(const QString& id) const;
    void satir_ac(int satir);
    void tumunu_sor(quint64 sira);
    void bos_goster();

    QString durum_ = QStringLiteral("bekliyor");
    Kayit sureler_ = Kayit::array();     // the rows shown, in the answer's order
    QHash<QString, bool> isaretler_;     // boxes changed here and not yet reloaded
    QHash<QString, quint64> gonderilen_; // id → number of its status change still on its way
    quint64 degisim_sirasi_ = 0;
    quint64 sira_ = 0;
};

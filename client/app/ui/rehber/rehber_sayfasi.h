#pragma once
// The "Rehber" module page: every person and organisation the office deals with, with role
// filters on the left and the selected person's card on the right.

#include "ortak/disari_aktar.h"
#include "kayit.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <tuple>

class IlkYukleme;
class KisiFinansi;
class KisiKarti;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class SegmentSecici;
class VekaletListesi;

struct RehberFiltresi
{
    QString anahtar;   // sent to the server, "" for all
    QString baslik;
    QString sayi;      // key of its count in `sayilar`
};
const QList<RehberFiltresi>& REHBER_FILTRELERI();
// Colour category and chip text of a role class.
QString rol_rengi(const QString& rol);
QString rol_adi_sinif(const QString& rol);

QString ana_rol(const Kayit& k);
QString dosya_rol_adi(const QString& rol);

// The selected person's card: header, conflict band, case files, details.
class KisiKarti : public QWidget
{
    Q_OBJECT
public:
    explicit KisiKarti(QWidget* ust = nullptr);
    void goster(const Kayit& kisi);
    const Kayit& kisi() const { return kisi_; }

    QLabel* ad = nullptr;
    QLabel* alt_satir = nullptr;
    QLabel* avatar = nullptr;
    QWidget* uyari = nullptr;
    QTabWidget* sekmeler = nullptr;
    QWidget* dosyalar_sekmesi = nullptr;
    QWidget* ayrintilar_sekmesi = nullptr;
    QWidget* vekalet_sekmesi = nullptr;
    VekaletListesi* vekalet_listesi = nullptr;   // the person's powers of attorney (short list)
    QWidget* finans_sekmesi = nullptr;
    KisiFinansi* finans = nullptr;

signals:
    void duzenle_istendi(const Kayit& kisi);
    void sil_istendi(const Kayit& kisi);
    void dosyaya_git(const QString& dosya_id);

private:
    Kayit kisi_ = Kayit::object();
};

class RehberSayfasi : public QWidget
{
    Q_OBJECT
public:
    // YUKLENIYOR: before the first answer, and with its error when that first load failed.
    enum Gorunum { BOS = 0, IKI_BOLME = 1, VEKALETLER = 2, YUKLENIYOR = 3 };

    explicit RehberSayfasi(QWidget* ust = nullptr);

    void kisi_goster(const QString& kisi_id);
    void yeni_kisi();
    void duzenle(const Kayit& kisi);
    void yenile();

    void listeyi_doldur(const Kayit& cevap);
    void filtre_sec(const QString& filtre);
    Gorunum gorunum() const;
    const std::optional<QString>& secili() const { return secili_; }
    // What "Dışa aktar" saves: the last loaded list under the active filter.
    disari_aktar::RaporVerisi rapor() const;

    SegmentSecici* gorunum_secici = nullptr;
    QStackedWidget* yigin = nullptr;
    QLineEdit* arama = nullptr;
    QList<QToolButton*> filtre_dugmeleri;
    QListWidget* liste = nullptr;
    QStackedWidget* sag = nullptr;
    KisiKarti* kart = nullptr;
    IlkYukleme* ilk_yukleme = nullptr;
    QTimer* arama_zamanlayici = nullptr;
    VekaletListesi* vekaletler = nullptr;   // the "Vekâletnameler" view's full list

signals:
    void dosyaya_git(const QString& dosya_id);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void kisiyi_yukle(const QString& id);
    void secim_degisti();
    void sil(const Kayit& kisi);
    void satir_menusu(const QPoint& yer);
    QWidget* satir_bileseni(const Kayit& k);

    QString filtre_;
    std::optional<QString> secili_;
    // A person asked for by kisi_goster: their card shows after the reload even when the list
    // under the current filter does not hold them.
    std::optional<QString> gosterilecek_;
    Kayit son_liste_ = Kayit::array();
    bool dolduruluyor_ = false;
    quint64 liste_sirasi_ = 0;
    quint64 kisi_sirasi_ = 0;
};

#pragma once
// The opening page: what needs attention today and this week. All of its data come from one
// background load (bugun_verisi); every load redraws the page from scratch. Reloads on every show
// and every 15 minutes while shown, and after a row action that changes what it lists.

#include "bugun.h"
#include "hata.h"
#include "kayit.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QTimer;
class QVBoxLayout;

class BugunSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit BugunSayfasi(const Kayit& profil, QWidget* ust = nullptr);

    // Starts a load (nothing without a server connection).
    void yenile();
    // Draws the page from the data; also called by the load.
    void ciz(const BugunVerisi& v);
    const std::optional<BugunVerisi>& veri() const { return veri_; }
    // Loads that reached the page (drawn or failed), for tests and the bench.
    int biten_yukleme() const { return biten_; }

    QLabel* baslik_etiketi = nullptr;
    QLabel* alt_satir = nullptr;
    QVBoxLayout* govde = nullptr;
    QTimer* zamanlayici = nullptr;

signals:
    void git(const QString& modul);
    void dosyaya_git(const QString& dosya_id);
    // After each load, drawn or failed.
    void yuklendi();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void basligi_yaz();
    bool calisan_mi() const;
    bool evrak_paylasildi() const;
    QWidget* hafta_ozeti_karti(const BugunVerisi& v);
    QWidget* geciken_karti(const BugunVerisi& v);
    QWidget* bugun_karti(const BugunVerisi& v);
    QWidget* bugun_yarin_karti(const BugunVerisi& v);
    QWidget* yaklasan_karti(const BugunVerisi& v);
    QWidget* hatirlatma_karti(const BugunVerisi& v);
    QWidget* hafta_karti(const BugunVerisi& v);
    QWidget* gelisme_karti(const BugunVerisi& v);
    QWidget* baslangic_karti(const BugunVerisi& v);
    QWidget* bekleme_karti();
    // A row of a record: to its case file when it has one, else to the module.
    void kayda_git(const Kayit& k, const QString& modul);
    // Sends a row action; `yeniden` reloads the page on success.
    void eylem(std::function<void(ApiIstemcisi&)> is, bool yeniden, std::function<void(const Hata&)> hatada = {});

    Kayit profil_;
    std::optional<BugunVerisi> veri_;
    quint64 sira_ = 0;
    int biten_ = 0;
};

#pragma once
// The connections page ("Bağlantılar"): find a colleague by bar and registry number or an office
// employee by the employee code (exact match only), send a request, and below that the incoming
// requests, the connections and the requests sent, each with its actions. A lawyer opens the
// sharing dialog of a connection from its row. Every showing reloads the lists.

#include "kayit.h"

#include <QWidget>
#include <functional>
#include <optional>

class ApiIstemcisi;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SegmentSecici;

class BaglantilarSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit BaglantilarSayfasi(QWidget* ust = nullptr);

    // Loads the three lists in the background; the newest answer wins.
    void yenile();
    // What " Ara" does.
    void ara();

    // The answer the lists show now; none before the first load.
    const std::optional<Kayit>& son_cevap() const { return son_; }

    // Opens the sharing dialog for a person card; tests may replace it.
    std::function<void(const Kayit& kisi)> paylasim_ac;

    SegmentSecici* tur_secici = nullptr;
    QWidget* baro_kutusu = nullptr;
    QLineEdit* sicil = nullptr;
    QLineEdit* calisan_kodu = nullptr;
    QPushButton* ara_dugmesi = nullptr;
    QVBoxLayout* sonuc_alani = nullptr;
    QVBoxLayout* listeler = nullptr;

signals:
    // A reload brought an answer different from the one before.
    void degisti();
    // The lists were rebuilt from an answer.
    void yuklendi();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void _turu_uygula(const QString& tur);
    void _sonuc_yazisi(const QString& metin);
    void _sonucu_goster(const Kayit& cevap);
    void _istek_gonder(const Kayit& kisi, QWidget* dugme);
    void _listeleri_kur(const Kayit& cevap);
    void _yanitla(const QString& id, bool kabul, QWidget* dugme);
    void _kaldir(const Kayit& baglanti, bool istek, QWidget* dugme);
    // Runs a request with `dugme` disabled meanwhile, reloads on success and shows the failure
    // under "Bağlantı".
    void _eylem(std::function<Kayit(ApiIstemcisi&)> is, QWidget* dugme = nullptr, std::function<void()> sonra = {});

    QWidget* avukat_alanlari_ = nullptr;
    QWidget* calisan_alanlari_ = nullptr;
    std::optional<Kayit> son_;
    quint64 yukleme_sirasi_ = 0;
    quint64 arama_sirasi_ = 0;
};

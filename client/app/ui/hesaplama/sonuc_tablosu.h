#pragma once
// The result of a legal calculation: its title, one row per item (name, amount, legal basis), the
// warnings, the explanation and the total. Every amount can be overwritten with a double click;
// the total follows (hesaplama::toplam). Tariff values the server has not verified against the
// official text are painted yellow and marked "DOĞRULANMADI".

#include "hesaplama.h"
#include "kayit.h"

#include <QList>
#include <QPair>
#include <QWidget>
#include <optional>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

class SonucTablosu : public QWidget
{
    Q_OBJECT
public:
    // Item data: the current amount (double) and the server's amount of the amount cell.
    static constexpr int TUTAR_ROLU = Qt::UserRole + 1;
    static constexpr int OZGUN_ROLU = Qt::UserRole + 2;
    inline static const QString DEGISTIRME_IPUCU = QStringLiteral("Çift tıkla ve değiştir (ör. 1250,50)");
    inline static const QString ELLE_IPUCU = QStringLiteral("Elle değiştirildi");

    explicit SonucTablosu(QWidget* ust = nullptr);

    // Shows a result; clears the edited-by-hand state.
    void goster(const Kayit& sonuc);
    bool sonuc_var() const { return sonuc_.has_value(); }
    const std::optional<Kayit>& sonuc() const { return sonuc_; }
    // (name, current amount) of every row, names without the unverified mark.
    QList<QPair<QString, double>> tutarlar() const;
    double toplam_degeri() const;
    // The result as plain text (hesaplama::sonuc_metni with today's date); empty without a result.
    QString metin() const;
    bool elle_degisti() const { return elle_; }

    QLabel* baslik = nullptr;
    QTableWidget* tablo = nullptr;
    QLabel* uyarilar = nullptr;
    QLabel* aciklama = nullptr;
    QLabel* toplam = nullptr;

signals:
    // The user changed an amount (after the total was shown again).
    void degisti();

private:
    QList<hesaplama::Satir> satirlar() const;
    void hucre_degisti(QTableWidgetItem* hucre);
    void toplami_goster();

    std::optional<Kayit> sonuc_;
    QList<bool> elle_satirlar_;
    bool elle_ = false;
    bool ciziliyor_ = false;
};

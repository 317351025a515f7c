#pragma once
// "Karar bağla": links a decision of the library to a case file, with the relation and whether
// it was used in a petition. A decision not yet in the library is added on the spot.

#include "ortak/form.h"

class QCheckBox;
class QPushButton;

class KararSecimi : public FormDiyalogu
{
    Q_OBJECT
public:
    explicit KararSecimi(const QString& dosya_id, QWidget* ust = nullptr);

    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;

    // Fills the selector from the library (in the background); `secilecek` is chosen when it
    // arrives. Newest answer wins.
    void kararlari_yukle(const std::optional<QString>& secilecek = std::nullopt);
    // Fills the selector from a `kararlar` answer.
    void doldur(const Kayit& cevap, const std::optional<QString>& secilecek = std::nullopt);
    // " Kütüphanede yok mu? Yeni karar ekle": the decision form; when it saves, the selector is
    // refilled with the new decision chosen. True when a decision was added.
    bool yeni_karar();

    Secici* karar_kutusu = nullptr;
    QPushButton* yeni_dugmesi = nullptr;
    SegmentSecici* iliski = nullptr;
    QCheckBox* dilekce = nullptr;

signals:
    // The selector was filled from an answer.
    void kararlar_geldi();

private:
    QString dosya_id_;
    quint64 sira_ = 0;
};

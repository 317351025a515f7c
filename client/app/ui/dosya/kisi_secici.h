#pragma once
// "İlgili kişiler": links people from the directory to a case file, each with a role of the
// case file's branch and a client mark, and warns at once about a possible conflict of interest
// (Avukatlık Kanunu md. 38).

#include "ortak/akis_duzeni.h"
#include "ortak/form.h"
#include "kayit.h"
#include "referans.h"

#include <QHash>
#include <QLayout>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// Colour category of a party: "takvim" client, "notr" common role, "sure" otherwise.
QString taraf_kategorisi(bool muvekkil, const QString& rol);

class KisiSecici : public QWidget
{
    Q_OBJECT
public:
    struct Taraf
    {
        QString kisi_id;
        QString ad;
        QString rol;
        bool muvekkil_mi = false;
        QStringList catisma;
        int seri = 0;   // tells apart two additions of the same person
    };

    explicit KisiSecici(QWidget* ust = nullptr);

    void kol_degisti(const QString& kol);
    void ayarla(const Kayit& taraflar);
    void dosya_id_ayarla(const std::optional<QString>& dosya_id) { dosya_id_ = dosya_id; }
    QList<Taraf> gecersiz_roller() const;
    Kayit veri() const;
    const QList<Taraf>& taraflar() const { return taraflar_; }
    QString kol() const { return kol_; }

    // Adds what the search field holds (Enter or "Ekle").
    void ekle();
    void kaldir(int seri);

    // The directory's display texts → person ids; a name shared by several people appears only
    // in its distinguished forms.
    const QHash<QString, QString>& rehber() const { return rehber_; }
    // Fills the directory from a `kisiler` answer.
    void rehberi_yukle(const Kayit& cevap);

    QLineEdit* arama = nullptr;
    QComboBox* rol_kutusu = nullptr;
    QCheckBox* muvekkil_kutusu = nullptr;
    QPushButton* ekle_dugmesi = nullptr;
    QLabel* bos_etiketi = nullptr;
    QLabel* hata = nullptr;
    QWidget* cip_alani = nullptr;

signals:
    void degisti();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void rehberi_getir();
    void catisma_denetle(const Taraf& t);
    // Puts the chips' remove buttons before the search row in the Tab order.
    void cipleri_sekmede_one_al(const QList<QWidget*>& dugmeler);
    void ciz();
    void taraf_ekle(const QString& kisi_id, const QString& ad);

    QString kol_ = QStringLiteral("hukuk");
    QList<Taraf> taraflar_;
    QHash<QString, QString> rehber_;
    QStringList belirsiz_;   // plain names that more than one person carries
    std::optional<QString> dosya_id_;
    AkisDuzeni* cipler_ = nullptr;
    QCompleter* tamamlayici_ = nullptr;
    int seri_ = 0;
};

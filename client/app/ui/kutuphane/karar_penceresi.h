#pragma once
// One decision in full: name and citation with the copy button and the PDF, tags, summary, the
// full text, and the case files it is linked to, where each link's relation and "used in a
// petition" mark are changed in place, a link removed, or a new one made. " Düzenle" opens the
// form, " Sil" deletes the decision.

#include "kayit.h"

#include <QDialog>
#include <QList>
#include <optional>

class DosyaSecici;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class SegmentSecici;

class KararPenceresi : public QDialog
{
    Q_OBJECT
public:
    // `dosya_id` is the case file suggested for a new link.
    explicit KararPenceresi(const QString& karar_id, QWidget* ust = nullptr,
                            const std::optional<QString>& dosya_id = std::nullopt);

    // Loads the full record again (newest answer wins).
    void yukle();
    // Draws a loaded record.
    void goster(const Kayit& karar);
    const std::optional<Kayit>& karar() const { return karar_; }

    // " Dosyaya bağla".
    void bagla();
    // " Düzenle": the form on the loaded record; true when it saved.
    bool duzenle();
    // " Sil": asks, then deletes.
    void sil();

    // One link row of "Bağlı dosyalar".
    struct BagSatiri
    {
        QString dosya_id;
        QLabel* numara = nullptr;
        QLabel* ayrinti = nullptr;
        QComboBox* iliski = nullptr;
        QCheckBox* dilekce = nullptr;
        QToolButton* kaldir = nullptr;
    };
    QList<BagSatiri> bag_satirlari;

    QLabel* baslik = nullptr;
    QLabel* atif = nullptr;            // second row, only when the name differs from the citation
    QToolButton* kopyala = nullptr;
    QPushButton* pdf_dugmesi = nullptr;
    QLabel* ozet = nullptr;
    QLabel* bag_yok = nullptr;
    DosyaSecici* dosya_secici = nullptr;
    SegmentSecici* yeni_iliski = nullptr;
    QPushButton* bagla_dugmesi = nullptr;
    QPushButton* sil_dugmesi = nullptr;
    QPushButton* duzenle_dugmesi = nullptr;
    QPushButton* kapat = nullptr;

signals:
    void degisti();
    // A record was drawn (after each load).
    void yuklendi();

private:
    QWidget* bag_satiri_yap(const Kayit& bag);
    void bagi_guncelle(const QString& dosya_id, const QString& iliski, bool dilekcede);
    void bagi_kaldir(const QString& dosya_id);

    QString id_;
    std::optional<QString> oneri_;
    std::optional<Kayit> karar_;
    QVBoxLayout* govde_ = nullptr;
    quint64 sira_ = 0;
};

#pragma once
// The one widget for choosing a value from a list. Nothing is typed into its face: a click opens
// a pop-up list, long lists get a search line, and lists the user may extend offer an entry that
// adds the searched text to the user's own list. Same operations as QComboBox, so forms treat
// both kinds of box alike.

#include <QPushButton>
#include <QVariant>
#include <QVector>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

inline constexpr int ARAMA_ESIGI = 10;

class Secici : public QPushButton
{
    Q_OBJECT
public:
    explicit Secici(bool aranabilir = false, const std::optional<QString>& kategori = std::nullopt,
                    const QString& bos_metin = QStringLiteral("Seç"), QWidget* ust = nullptr);

    void addItem(const QString& metin, const QVariant& veri = QVariant());
    void insertItem(int i, const QString& metin, const QVariant& veri = QVariant());
    void clear();
    int count() const { return int(ogeler_.size()); }
    QString itemText(int i) const;
    QVariant itemData(int i) const;
    int findData(const QVariant& veri) const;
    int findText(const QString& metin) const;
    int currentIndex() const { return sira_; }
    QVariant currentData() const { return itemData(sira_); }
    QString currentText() const { return itemText(sira_); }
    void setCurrentIndex(int i);
    bool isEditable() const { return false; }
    // A stored value missing from the list: chosen by its text, appended when absent.
    void setEditText(const QString& metin);

    bool aranabilir() const { return aranabilir_; }
    const std::optional<QString>& kategori() const { return kategori_; }
    QString bos_metin() const { return bos_metin_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The pop-up (created at the first opening), for keyboard focus and tests.
    void ac();
    QFrame* acilir() const { return acilir_; }
    QLineEdit* arama_satiri() const { return arama_; }
    QListWidget* liste() const { return liste_; }

signals:
    void currentIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    struct Oge
    {
        QString metin;
        QVariant veri;
    };

    void yuzu_ciz();
    void acilir_kur();
    void suz(const QString& metin);
    void satir_sec(QListWidgetItem* satir);
    void deger_ekle(const QString& metin);

    QVector<Oge> ogeler_;
    int sira_ = -1;
    bool aranabilir_;
    std::optional<QString> kategori_;
    QString bos_metin_;

    QLabel* ok_ = nullptr;
    QFrame* acilir_ = nullptr;
    QLineEdit* arama_ = nullptr;
    QListWidget* liste_ = nullptr;
};

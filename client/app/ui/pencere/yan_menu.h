#pragma once
// The side menu: one checkable button per module under its group title, the bottom group and the
// settings button, then the version and copyright lines. It only emits requests; the main window
// carries them out.

#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QLabel;
class QToolButton;


class YanMenu : public QFrame
{
    Q_OBJECT
public:
    static constexpr int GENISLIK = 236;
    // The width for the current text scale.
    static int genislik();

    explicit YanMenu(QWidget* ust = nullptr);

    // Checks that key's button, unchecks the others, recolours the icons and emits secildi. A
    // hidden module can still be selected this way. Turning an entry on by any means (click,
    // Space, the accessible press or toggle action) selects it; turning the marked one off
    // leaves it marked.
    void sec(const QString& anahtar);
    // Hides the buttons of these keys and shows every other; a group title is shown while at
    // least one of its members is.
    void gizle(const QStringList& anahtarlar);

    QToolButton* dugme(const QString& anahtar) const { return dugmeler_.value(anahtar); }
    QString secili() const { return secili_; }
    // Keys of the buttons not hidden, in menu order.
    QStringList gorunenler() const;
    // The title label of a group of MENU_GRUPLARI, by its title.
    QLabel* grup_basligi(const QString& baslik) const;

signals:
    void secildi(const QString& anahtar);

private:
    QToolButton* dugme_yap(const QString& anahtar);
    void ikonlari_boya();
    // Marks the selected entry alone.
    void isaretle();
    // An entry was turned on or off by the user (click, key or accessible action).
    void _degisti(const QString& anahtar, bool acik);

    QHash<QString, QToolButton*> dugmeler_;
    QStringList sira_;
    QList<std::pair<QLabel*, QStringList>> gruplar_;
    QString secili_;
    bool isaretleniyor_ = false;
};

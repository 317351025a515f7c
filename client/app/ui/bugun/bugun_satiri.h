#pragma once
// The Today page's clickable pieces: the list row (icon, time column, text with a second line, a
// right-hand area for chips, buttons or check boxes), the day column of the "Bu hafta" strip and
// the getting-started progress bar. Every row is a flat button: reachable with Tab, pressed with
// Space or Enter, read out by its texts.

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class BugunSatiri : public QPushButton
{
    Q_OBJECT
public:
    // `zaman` empty: no time column. `alt` empty: no second line.
    BugunSatiri(const QString& ikon_adi, const QString& renk, const QString& zaman, const QString& metin,
                const QString& alt = QString(), QWidget* ust = nullptr);

    // Puts a chip, button or check box into the right-hand area. Labels let clicks through to the
    // row; controls keep their own clicks and focus.
    void sag_ekle(QWidget* w);

    QLabel* zaman_etiketi = nullptr;   // null without a time
    QLabel* metin_etiketi = nullptr;
    QLabel* alt_etiketi = nullptr;     // null without a second line

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void adi_guncelle();
    QHBoxLayout* duzen_;
    QHBoxLayout* sag_;
};

// One day of the "Bu hafta" strip: its heading and chips; a click leads to the calendar.
class SeritSutunu : public QPushButton
{
    Q_OBJECT
public:
    SeritSutunu(const QString& baslik, bool bugun, QWidget* ust = nullptr);
    // A wrapping chip in a colour category.
    void cip_ekle(const QString& metin, const QString& kategori);
    // "+{n} daha".
    void fazla_ekle(int n);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QVBoxLayout* duzen_;
    QStringList okunan_;
};

// The 6 px bar of the getting-started card: a neutral track, the done share in the brand colour.
class IlerlemeCubugu : public QWidget
{
    Q_OBJECT
public:
    IlerlemeCubugu(int tamam, int toplam, QWidget* ust = nullptr);
    int tamam() const { return tamam_; }
    int toplam() const { return toplam_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int tamam_;
    int toplam_;
};

// Two cards side by side, each a list of rows: Tab walks their rows in reading order, line by
// line down the pair (a row of the right card comes before the next left row that lies wholly
// below it), so that it never jumps back up or to the left. Recomputed whenever a card resizes,
// since wrapping changes the rows' heights.
class IkiSutunSirasi : public QObject
{
    Q_OBJECT
public:
    IkiSutunSirasi(QWidget* sol, QWidget* sag);
    void duzenle();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* sol_;
    QWidget* sag_;
    bool bekliyor_ = false;
};

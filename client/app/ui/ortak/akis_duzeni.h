#pragma once
// A wrapping layout for chips and tags.

#include <QLayout>
#include <QList>

// Items left to right at their preferred sizes, wrapping at the right edge.
class AkisDuzeni : public QLayout
{
public:
    explicit AkisDuzeni(int bosluk = 6, QWidget* ust = nullptr);
    ~AkisDuzeni() override;

    void addItem(QLayoutItem* oge) override;
    int count() const override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int genislik) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& alan) override;

private:
    int yerlestir(const QRect& alan, bool uygula) const;
    QList<QLayoutItem*> ogeler_;
    int bosluk_;
};

#pragma once
// A case file's writings on its card: " Yeni yazı" for this case file and one link per writing,
// which opens it in an editor; a right click offers "Aç" and "Sil".

#include "kayit.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;
class YaziDuzenleyici;

class DosyaYazilari : public QWidget
{
    Q_OBJECT
public:
    explicit DosyaYazilari(const QString& dosya_id, QWidget* ust = nullptr);

    // Reloads the list in the background; a failure leaves it as it was.
    void yenile();
    // Draws an answer of the writings list.
    void doldur(const Kayit& cevap);
    // "{baslik}  ·  {tur_adi}  ·  sürüm {surum}  ·  {date}"
    static QString satir_metni(const Kayit& yazi);

    YaziDuzenleyici* yeni_yazi();
    YaziDuzenleyici* ac(const QString& yazi_id);

    const QString& dosya_id() const { return dosya_id_; }

    QPushButton* yeni = nullptr;
    // The list: the links, or the line saying there is none.
    QVBoxLayout* liste = nullptr;
    QList<QPushButton*> baglantilar;
    QLabel* bos = nullptr;

private:
    QString dosya_id_;
    quint64 sira_ = 0;
};

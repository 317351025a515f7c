#pragma once
// The legal calculation window: interest, the costs of opening a lawsuit, the statutory attorney
// fee and the enforcement cover calculation. The server calculates; the window collects the
// inputs, shows the result item by item (SonucTablosu) and copies it or adds it to a case file as
// a note.

#include "kayit.h"

#include <QDialog>
#include <QString>
#include <optional>

class DosyaSecici;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class SonucTablosu;
class TarihKutusu;

// A money box: 0 to 1 000 000 000 000 with two decimals, " TL" and Turkish thousands grouping.
QDoubleSpinBox* para_kutusu(double deger = 0);

class HesaplamaPenceresi : public QDialog
{
    Q_OBJECT
public:
    inline static const QString BASLIK = QStringLiteral("Hesaplama");

    // `dosya`: the case file whose values fill the fields and which is preselected for the note;
    // `sekme`: "faiz", "dava", "vekalet" or "icra" (anything else: the first tab).
    explicit HesaplamaPenceresi(const std::optional<Kayit>& dosya = std::nullopt,
                                const QString& sekme = QStringLiteral("faiz"), QWidget* ust = nullptr);

    // The key of the tab shown: "faiz", "dava", "vekalet" or "icra".
    QString sekme() const;
    // The body of the current tab's calculation.
    Kayit govde() const;

    // Runs the current tab's calculation in the background.
    void hesapla();
    // Puts the result text on the clipboard; nothing without a result.
    void kopyala();
    // Adds the result text to the chosen case file as a note.
    void nota_ekle();
    // True while a calculation runs.
    bool hesaplaniyor() const { return hesaplaniyor_; }

    DosyaSecici* dosya_kutusu = nullptr;
    QTabWidget* sekmeler = nullptr;

    QDoubleSpinBox* faiz_anapara = nullptr;
    QComboBox* faiz_turu = nullptr;
    QDoubleSpinBox* sabit_oran = nullptr;
    TarihKutusu* faiz_baslangic = nullptr;
    TarihKutusu* faiz_bitis = nullptr;

    QDoubleSpinBox* dava_degeri = nullptr;
    QComboBox* dava_mahkemesi = nullptr;
    QSpinBox* taraf_sayisi = nullptr;

    QDoubleSpinBox* vekalet_degeri = nullptr;
    QComboBox* vekalet_mahkemesi = nullptr;

    QDoubleSpinBox* icra_asil = nullptr;
    QDoubleSpinBox* icra_masraf = nullptr;
    QComboBox* icra_asamasi = nullptr;
    TarihKutusu* icra_faiz_baslangic = nullptr;
    QComboBox* icra_faiz_turu = nullptr;

    QPushButton* hesapla_dugmesi = nullptr;
    SonucTablosu* sonuc = nullptr;
    QPushButton* kopyala_dugmesi = nullptr;
    QPushButton* not_dugmesi = nullptr;
    QPushButton* kapat_dugmesi = nullptr;

private:
    QWidget* faiz_sekmesi(double deger);
    QWidget* dava_sekmesi(double deger, const QString& mahkeme, int taraf);
    QWidget* vekalet_sekmesi(double deger, const QString& mahkeme);
    QWidget* icra_sekmesi(double deger);
    void _hesaplaniyor(bool evet);

    quint64 hesap_sirasi_ = 0;
    bool hesaplaniyor_ = false;
};

// Opens the window modally over `ust` and returns when it is closed.
void hesaplama_ac(QWidget* ust, const std::optional<Kayit>& dosya, const QString& sekme = QStringLiteral("faiz"));

/*
 * Runs a chat over a column of bubbles: gonder adds the question to sohbet_ and sends a copy of
 * the whole list in the background, then cevap_geldi or the error handler shows the outcome as a
 * new bubble. bekliyor_ allows one question at a time, kapali_ blocks sending for good, and nesil_
 * lets sifirla drop an answer meant for a conversation already emptied. Two single-shot timers,
 * started together, first warn and then reset. Bubbles and sohbet_ are separate: greetings and
 * request errors are bubbles only and are not sent to the server.
 */
#include "destek/yardim_asistani.h"

#include "hata_metinleri.h"
#include "ortak/akis_duzeni.h"
#include "ortak/arka_gorev.h"
#include "oturum.h"
#include "stil.h"
#include "yardim_metni.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString ASISTAN_GONDER = QStringLiteral(" Gönder");
const QString ASISTAN_YAZIYOR = QStringLiteral(" Yazıyor…");
const QString ASISTAN_SELAMI = QStringLiteral("Merhaba! Programla ilgili ne sormak istersin?");
const QString ASISTAN_YENI_SOHBET = QStringLiteral("Yeni sohbet. Programla ilgili ne sormak istersin?");
// The minute named here fits the default intervals, a warning at 4 minutes and a reset at 5;
// change it together with them.
const QString ASISTAN_SON_DAKIKA = QStringLiteral("Bir dakika içinde yazışmazsan sohbet sıfırlanacak.");

QString asistan_aciklamasi()
{
    return QStringLiteral("Programın nasıl kullanıldığını ve kendi işlerini sorabilirsin: bu haftanın duruşma ve son "
                          "günleri, bir dosyanın son durumu (esas numarasını yaz, ör. \"2026/328 ne durumda?\"). Kayıt "
                          "değiştirmez, hukuki görüş vermez. Yazışmalar kaydedilmez; %1 dakika yazışılmazsa sohbet "
                          "sıfırlanır.")
        .arg(YardimAsistani::SIFIRLAMA_DK);
}

QString asistan_sifirlama_metni()
{
    return QStringLiteral("%1 dakikadır yazışmadığımız için sohbeti sıfırladım; önceki yazışmalar saklanmaz. Yeni bir "
                          "soru sorabilirsin.")
        .arg(YardimAsistani::SIFIRLAMA_DK);
}

} // namespace

// ---- Balon -----------------------------------------------------------------------------------

Balon::Balon(const QString& metin, bool kullanici, QWidget* ust)
    : QFrame(ust), kullanici_(kullanici), metin_(metin)
{
    // The sheet below selects by this name, so the background and the rounding apply to the bubble
    // and not to the label inside, which is a QFrame as well.
    setObjectName(QStringLiteral("balon"));
    // Its own sheet: the card's "everything inside is transparent" rule must not reach it.
    setStyleSheet(QStringLiteral("QFrame#balon { background-color: %1; border: none; border-radius: 14px; }")
                      .arg(renk(kullanici ? QStringLiteral("takvim-bg") : QStringLiteral("surface"))));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(14, 10, 14, 8);
    d->setSpacing(0);

    etiket = new QLabel;
    etiket->setFont(yazi(QStringLiteral("body")));
    etiket->setWordWrap(true);
    etiket->setTextInteractionFlags(Qt::TextSelectableByMouse);
    etiket->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
    // What the user types is shown literally, markup included; only the assistant's text is
    // converted to HTML.
    if (kullanici) {
        etiket->setTextFormat(Qt::PlainText);
        etiket->setText(metin);
    } else {
        etiket->setTextFormat(Qt::RichText);
        etiket->setText(yardim::_md_html(metin));
    }
    d->addWidget(etiket);

    const QString duz = kullanici ? metin : yardim::duz_metin(metin);
    setAccessibleName(duz);
    setAccessibleDescription(kullanici ? QStringLiteral("Senin mesajın") : QStringLiteral("Yardım asistanının cevabı"));
    etiket->setAccessibleName(duz);

    const int azami = kullanici ? KULLANICI_GENISLIGI : ASISTAN_GENISLIGI;
    // Measured with the label's own font, so the font has to be set before this.
    const QFontMetrics olcu(etiket->font());
    int en_uzun = 0;
    for (const QString& satir : metin.split(QLatin1Char('\n')))
        en_uzun = std::max(en_uzun, olcu.horizontalAdvance(QString(satir).remove(QStringLiteral("**"))));
    setMaximumWidth(azami);
    setMinimumWidth(std::min(en_uzun + 44, azami));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

// ---- YardimAsistani --------------------------------------------------------------------------

const QStringList& YardimAsistani::ORNEK_SORULAR()
{
    // Must keep at least one question: the constructor calls last() on the buttons made from this
    // list.
    static const QStringList s = {QStringLiteral("Bu hafta neler var?"),
                                  QStringLiteral("Dilekçeyi yapay zekâyla nasıl yazdırırım?"),
                                  QStringLiteral("Tebligatı programa nasıl eklerim?")};
    return s;
}

YardimAsistani::YardimAsistani(QWidget* ust) : Kart(QString(), false, ust)
{
    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(8);
    auto* baslik = etiket(QStringLiteral("Yardım asistanı"), QStringLiteral("section"));
    ust_satir->addWidget(baslik);
    ust_satir->addStretch(1);
    yeni_sohbet = new QPushButton(QStringLiteral("Yeni sohbet"));
    yeni_sohbet->setObjectName(QStringLiteral("baglanti"));
    yeni_sohbet->setCursor(Qt::PointingHandCursor);
    yeni_sohbet->setAccessibleDescription(QStringLiteral("Sohbeti siler ve baştan başlar"));
    dugme_adi_ver(yeni_sohbet);
    connect(yeni_sohbet, &QPushButton::clicked, this, [this] { sifirla(false); });
    ust_satir->addWidget(yeni_sohbet);
    ust_satir->addWidget(cip(QStringLiteral("yapay zekâ"), QStringLiteral("takvim")));
    icerik->addLayout(ust_satir);

    aciklama = etiket(asistan_aciklamasi(), QStringLiteral("caption"), true, true);
    icerik->addWidget(aciklama);

    sutun_kabi_ = new QWidget;
    sutun_kabi_->setObjectName(QStringLiteral("saydam"));
    sutun_ = new QVBoxLayout(sutun_kabi_);
    sutun_->setContentsMargins(0, 4, 4, 4);
    sutun_->setSpacing(8);
    // Has to be in the column before the first bubble: balon_ekle inserts at count() - 1, which is
    // 0 for the greeting and always just above the stretch.
    sutun_->addStretch(1);
    kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(sutun_kabi_);
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setAccessibleName(QStringLiteral("Sohbet"));
    icerik->addWidget(kaydirma, 1);
    // Needs sutun_ and kaydirma, so it comes after both are made.
    balon_ekle(ASISTAN_SELAMI, false);

    auto* ornek_satiri = new AkisDuzeni(12);
    for (const QString& soru : ORNEK_SORULAR()) {
        auto* b = new QPushButton(soru);
        b->setObjectName(QStringLiteral("baglanti"));
        b->setCursor(Qt::PointingHandCursor);
        b->setAccessibleDescription(QStringLiteral("Bu soruyu yardım asistanına sorar"));
        dugme_adi_ver(b);
        connect(b, &QPushButton::clicked, this, [this, soru] { gonder(soru); });
        ornek_satiri->addWidget(b);
        ornekler << b;
    }
    icerik->addLayout(ornek_satiri);

    auto* girdi_satiri = new QHBoxLayout;
    girdi_satiri->setSpacing(8);
    girdi = new QLineEdit;
    girdi->setPlaceholderText(QStringLiteral("Bir şey sor… (ör. \"Süre nasıl eklenir?\")"));
    girdi->setAccessibleName(QStringLiteral("Yardım asistanına sor"));
    girdi->setAccessibleDescription(girdi->placeholderText());
    // Enter arrives here even while the send button is disabled, so gonder makes its own checks
    // and does not rely on the button blocking the way. The examples go through the same checks.
    connect(girdi, &QLineEdit::returnPressed, this, [this] { gonder(girdi->text()); });
    girdi_satiri->addWidget(girdi, 1);
    gonder_dugmesi = new QPushButton(ASISTAN_GONDER);
    gonder_dugmesi->setObjectName(QStringLiteral("birincil"));
    gonder_dugmesi->setIcon(ikon(QStringLiteral("paper-plane-right"), QStringLiteral("on-brand")));
    gonder_dugmesi->setFont(yazi(QStringLiteral("body-strong")));
    gonder_dugmesi->setCursor(Qt::PointingHandCursor);
    gonder_dugmesi->setAccessibleDescription(QStringLiteral("Soruyu yardım asistanına gönderir"));
    dugme_adi_ver(gonder_dugmesi);
    connect(gonder_dugmesi, &QPushButton::clicked, this, [this] { gonder(girdi->text()); });
    girdi_satiri->addWidget(gonder_dugmesi);
    icerik->addLayout(girdi_satiri);

    uyari = etiket(QString(), QStringLiteral("caption"), true, true);
    uyari->setAccessibleName(QStringLiteral("Sıfırlama uyarısı"));
    icerik->addWidget(uyari);

    uyari_zamanlayici = new QTimer(this);
    uyari_zamanlayici->setSingleShot(true);
    sifirlama_zamanlayici = new QTimer(this);
    sifirlama_zamanlayici->setSingleShot(true);
    // With SIFIRLAMA_DK at 5 this gives 240000 ms for the warning and 300000 ms for the reset. The
    // timers are not started here; the first question does that.
    sureleri_ayarla((SIFIRLAMA_DK - 1) * 60 * 1000, SIFIRLAMA_DK * 60 * 1000);
    connect(uyari_zamanlayici, &QTimer::timeout, this, [this] { uyari->setText(ASISTAN_SON_DAKIKA); });
    connect(sifirlama_zamanlayici, &QTimer::timeout, this, [this] { sifirla(true); });

    // Keyboard order: new conversation, the examples in turn, the input, the send button. Each
    // call links one pair, so a control added between them needs its own link.
    setTabOrder(yeni_sohbet, ornekler.value(0));
    for (int i = 1; i < ornekler.size(); ++i)
        setTabOrder(ornekler[i - 1], ornekler[i]);
    setTabOrder(ornekler.last(), girdi);
    setTabOrder(girdi, gonder_dugmesi);
}

void YardimAsistani::sureleri_ayarla(int uyari_ms, int sifirlama_ms)
{
    // The warning has to be the shorter of the two: sifirla stops both timers, so a later warning
    // would not appear.
    uyari_zamanlayici->setInterval(uyari_ms);
    sifirlama_zamanlayici->setInterval(sifirlama_ms);
}

QList<Balon*> YardimAsistani::balonlar() const
{
    QList<Balon*> l;
    // The closing stretch has no widget and is skipped by the cast.
    for (int i = 0; i < sutun_->count(); ++i)
        if (auto* b = qobject_cast<Balon*>(sutun_->itemAt(i)->widget()))
            l << b;
    return l;
}

void YardimAsistani::balon_ekle(const QString& metin, bool kullanici)
{
    auto* b = new Balon(metin, kullanici);
    // Before the closing stretch, so the conversation reads from the top.
    sutun_->insertWidget(sutun_->count() - 1, b, 0, kullanici ? Qt::AlignRight : Qt::AlignLeft);
    // The scroll range grows only after the layout has taken in the new bubble, so reading
    // maximum() at once would stop short of the end; hence the 50 ms. The timer is dropped if this
    // widget goes first, and the QPointer covers the scroll area going on its own.
    QPointer<QScrollArea> alan(kaydirma);
    QTimer::singleShot(50, this, [alan] {
        if (alan)
            alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
    });
}

void YardimAsistani::balonlari_sil()
{
    // Works on the list balonlar() returned, since removing a widget shifts the layout's indexes.
    for (Balon* b : balonlar()) {
        sutun_->removeWidget(b);
        b->hide();
        b->deleteLater();
    }
}

void YardimAsistani::zamanlayicilari_baslat()
{
    // Runs for every question and every reply shown by cevap_geldi. start() on a running timer
    // begins again, so silence is counted from the latest message; a failed request does not
    // restart it.
    uyari->clear();
    uyari_zamanlayici->start();
    sifirlama_zamanlayici->start();
}

void YardimAsistani::dugmeyi_ac()
{
    bekliyor_ = false;
    gonder_dugmesi->setText(ASISTAN_GONDER);
    dugme_adi_ver(gonder_dugmesi);
    // If the assistant was closed while an answer was awaited, the button stays disabled when that
    // answer comes.
    gonder_dugmesi->setEnabled(!kapali_);
}

void YardimAsistani::gonder(const QString& yazi)
{
    const QString metin = yazi.trimmed();
    if (metin.isEmpty() || !gonder_dugmesi->isEnabled() || kapali_ || bekliyor_)
        return;
    girdi->clear();
    balon_ekle(metin, true);
    // Added before the copy for the request is taken, so the new question is the last entry the
    // server gets.
    sohbet_.push_back(Kayit{{"rol", "kullanici"}, {"metin", ss(metin)}});
    bekliyor_ = true;
    gonder_dugmesi->setEnabled(false);
    gonder_dugmesi->setText(ASISTAN_YAZIYOR);
    dugme_adi_ver(gonder_dugmesi);
    zamanlayicilari_baslat();

    // Both are copies for the background call. If a question leaves with generation 0 and "Yeni
    // sohbet" raises nesil_ to 1, the answer compares 0 with 1 and is dropped.
    const quint64 nesil = nesil_;
    const Kayit mesajlar = sohbet_;
    ApiIstemcisiPtr api = oturum().api;
    calistir(
        this,
        [api, mesajlar]() -> Kayit {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->yz_yardim(mesajlar);
        },
        [this, nesil](Kayit c) {
            if (nesil == nesil_)
                cevap_geldi(c);
        },
        [this, nesil](const Hata& h) {
            // Returns before touching the button or sohbet_: sifirla has already reset both, and a
            // question of the new conversation may be waiting by now.
            if (nesil != nesil_)
                return;
            dugmeyi_ac();
            // The unanswered question is not sent again with the next one; its bubble stays.
            if (!sohbet_.empty() && kayit::metin(sohbet_.back(), "rol") == QLatin1String("kullanici"))
                sohbet_.erase(sohbet_.size() - 1);
            // A bubble only: the error text does not become part of what the next question sends.
            balon_ekle(gosterilecek_metin(h), false);
        });
}

void YardimAsistani::cevap_geldi(const Kayit& cevap)
{
    dugmeyi_ac();
    QString yanit = kayit::metin(cevap, "cevap").trimmed();
    // An answer without text may carry an error code, which is turned into its message; with
    // neither, the general "yz_cevap_yok" is used. Unlike a failed request, this text enters
    // sohbet_ as the assistant's turn, so the question before it stays too.
    if (yanit.isEmpty()) {
        const QString kod = kayit::metin(cevap, "hata");
        yanit = metin(kod.isEmpty() ? QStringLiteral("yz_cevap_yok") : kod);
    }
    sohbet_.push_back(Kayit{{"rol", "asistan"}, {"metin", ss(yanit)}});
    balon_ekle(yanit, false);
    zamanlayicilari_baslat();
}

void YardimAsistani::sifirla(bool sessiz)
{
    uyari_zamanlayici->stop();
    sifirlama_zamanlayici->stop();
    uyari->clear();
    // Reached with an empty list when the only question failed: the error handler took it out
    // while the timers kept running. The error bubble then stays on screen.
    if (sessiz && sohbet_.empty() && !bekliyor_)
        return;
    ++nesil_;
    sohbet_ = Kayit::array();
    // The dropped answer will not open the button, so it has to be done here.
    if (bekliyor_)
        dugmeyi_ac();
    balonlari_sil();
    balon_ekle(sessiz ? asistan_sifirlama_metni() : ASISTAN_YENI_SOHBET, false);
}

void YardimAsistani::kapali(const QString& neden)
{
    // Set for good, since nothing here clears it. "Yeni sohbet" stays usable and can still empty
    // the column.
    kapali_ = true;
    girdi->setEnabled(false);
    gonder_dugmesi->setEnabled(false);
    for (QPushButton* b : std::as_const(ornekler))
        b->setEnabled(false);
    aciklama->setText(neden);
}

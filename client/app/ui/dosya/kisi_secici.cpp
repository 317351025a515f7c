/*
 * Builds the party list of a case file: people are picked from the directory or created on the
 * spot, given a role and a client mark, and shown as removable chips. taraflar_ holds the state,
 * and ciz redraws chips, warnings and the client box from it after a change. ekle resolves the
 * typed text to a person and hands it to taraf_ekle, which also starts a conflict check in the
 * background. Each party carries a serial number, by which late answers and remove buttons find it
 * again. ayarla loads existing parties and veri gives the list back for saving.
 */
#include "dosya/kisi_secici.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "rehber/kisi_formu.h"
#include "bicim.h"
#include "oturum.h"
#include "stil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// The client mark is tested first, so a client keeps the client colour even in a role for which
// ortak_rol_mu is true.
QString taraf_kategorisi(bool muvekkil, const QString& rol)
{
    if (muvekkil)
        return QStringLiteral("takvim");
    return ortak_rol_mu(rol) ? QStringLiteral("notr") : QStringLiteral("sure");
}

// ---------------------------------------------------------------------------------------------
// Party selector

KisiSecici::KisiSecici(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);

    cip_alani = new QWidget;
    cip_alani->setObjectName(QStringLiteral("saydam"));
    cipler_ = new AkisDuzeni(6, cip_alani);
    d->addWidget(cip_alani);

    bos_etiketi = etiket(QStringLiteral("Henüz kimse eklenmedi. Müvekkilini ve karşı tarafı ekle."),
                         QStringLiteral("caption"), true, true);
    d->addWidget(bos_etiketi);

    hata = new QLabel;
    hata->setObjectName(QStringLiteral("hata"));
    hata->setFont(yazi(QStringLiteral("caption")));
    hata->setWordWrap(true);
    hata->hide();
    d->addWidget(hata);

    auto* arama_satiri = new QHBoxLayout;
    arama_satiri->setSpacing(8);
    arama = new QLineEdit;
    arama->setPlaceholderText(QStringLiteral("Kişi ara ya da yeni ad yaz"));
    // Neither box has a title above it: the search is named by its hint, the role box by what it holds.
    arama->setAccessibleName(arama->placeholderText());
    arama->addAction(ikon(QStringLiteral("magnifying-glass"), QStringLiteral("ink-muted")), QLineEdit::LeadingPosition);
    rol_kutusu = new QComboBox;
    rol_kutusu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rol_kutusu->setAccessibleName(QStringLiteral("Rol"));
    arama_satiri->addWidget(arama, 3);
    arama_satiri->addWidget(rol_kutusu, 2);
    d->addLayout(arama_satiri);

    auto* alt = new QHBoxLayout;
    muvekkil_kutusu = new QCheckBox(QStringLiteral("Bu kişi benim müvekkilim"));
    ekle_dugmesi = new QPushButton(QStringLiteral(" Ekle"));
    ekle_dugmesi->setIcon(ikon(QStringLiteral("user-plus")));
    // Inside a QDialog a push button is auto-default unless told otherwise, and could then be
    // triggered by Enter pressed in another field.
    ekle_dugmesi->setAutoDefault(false);
    dugme_adi_ver(ekle_dugmesi);
    alt->addWidget(muvekkil_kutusu);
    alt->addStretch(1);
    alt->addWidget(ekle_dugmesi);
    d->addLayout(alt);

    // Matching anywhere in the entry lets a surname or a directory number find the person, not
    // just the first letters of the name.
    tamamlayici_ = new QCompleter(new QStringListModel(this), this);
    tamamlayici_->setCaseSensitivity(Qt::CaseInsensitive);
    tamamlayici_->setFilterMode(Qt::MatchContains);
    arama->setCompleter(tamamlayici_);

    // Enter in the field adds; it must not reach the dialog's default button (which would save).
    arama->installEventFilter(this);
    connect(ekle_dugmesi, &QPushButton::clicked, this, &KisiSecici::ekle);

    // These two calls come last because they use what was built above: kol_degisti ends in ciz,
    // which touches the chips, labels, boxes and buttons, and the directory answer is written into
    // the completer's model.
    kol_degisti(QStringLiteral("hukuk"));
    rehberi_getir();
}

// While the completer's popup is open, Enter belongs to it and picks the marked entry. Otherwise
// the key adds the person and is swallowed by returning true.
bool KisiSecici::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == arama && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && !tamamlayici_->popup()->isVisible()) {
            ekle();
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

void KisiSecici::rehberi_getir()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    calistir(this, [api]() { return api->kisiler(); }, [this](Kayit c) { rehberi_yukle(c); },
             [](const Hata&) {});   // the selector keeps working with what it has
}

// Replaces the whole directory: rehber_ maps each label offered by the completer to a person id,
// and belirsiz_ holds the bare names shared by several people. ekle looks in both.
void KisiSecici::rehberi_yukle(const Kayit& cevap)
{
    // Same-name people are kept apart: each is listed with its directory number, and the bare
    // name no longer picks one of them silently.
    QHash<QString, QList<Kayit>> adlar;
    QStringList sira;
    for (const Kayit& k : kayit::liste(cevap, "kisiler")) {
        const QString ad = bicim::tam_ad(k);
        // An entry without a name could not be offered, and one without an id could not be saved
        // as a party.
        if (ad.isEmpty() || kayit::metin(k, "id").isEmpty())
            continue;
        // A name goes into sira the first time it is seen, so each group of same-name people is
        // handled once below.
        if (!adlar.contains(ad))
            sira.append(ad);
        adlar[ad].append(k);
    }
    rehber_.clear();
    belirsiz_.clear();
    for (const QString& ad : sira) {
        const QList<Kayit>& kisiler = adlar[ad];
        if (kisiler.size() == 1) {
            rehber_.insert(ad, kayit::metin(kisiler.first(), "id"));
            continue;
        }
        // Two people called X with the numbers 4 and 9 become "X (rehber no 4)" and "X (rehber no
        // 9)", while plain X goes to belirsiz_. A person without a number is told apart by id.
        // ekle cuts the label at " (rehber no ", so both places must keep the same wording.
        belirsiz_.append(ad);
        for (const Kayit& k : kisiler) {
            const QString no = kayit::metin(k, "no");
            rehber_.insert(ad + QStringLiteral(" (rehber no ") + (no.isEmpty() ? kayit::metin(k, "id") : no) +
                               QLatin1Char(')'),
                           kayit::metin(k, "id"));
        }
    }
    QStringList adlar_sirali = rehber_.keys();
    std::sort(adlar_sirali.begin(), adlar_sirali.end(),
              [](const QString& a, const QString& b) { return bicim::tr_kucuk(a) < bicim::tr_kucuk(b); });
    static_cast<QStringListModel*>(tamamlayici_->model())->setStringList(adlar_sirali);
}

// Swaps the role choices for those of another branch; an empty branch counts as "hukuk". Parties
// already added keep their role keys even if the new branch lacks them, and gecersiz_roller
// reports those.
void KisiSecici::kol_degisti(const QString& kol)
{
    kol_ = kol.isEmpty() ? QStringLiteral("hukuk") : kol;
    // Read before clear(), which would lose it. If the new branch has the same role key it stays
    // selected, otherwise the first role is taken.
    const QString onceki = rol_kutusu->currentData().toString();
    rol_kutusu->clear();
    for (const auto& [anahtar, ad] : rol_adlari(kol_))
        rol_kutusu->addItem(ad, anahtar);
    const int i = rol_kutusu->findData(onceki);
    rol_kutusu->setCurrentIndex(i >= 0 ? i : 0);
    ciz();
}

// Replaces the parties with those of a record. It emits no degisti and starts no conflict check,
// so loading a case file does not count as a user's change. Entries that are not objects are
// skipped.
void KisiSecici::ayarla(const Kayit& taraflar)
{
    taraflar_.clear();
    for (const Kayit& t : taraflar) {
        if (!t.is_object())
            continue;
        taraflar_.append({kayit::metin(t, "kisi_id"), bicim::tam_ad(t), kayit::metin(t, "rol"),
                          kayit::mantik(t, "muvekkil_mi", false), {}, ++seri_});
    }
    // A case file that already has its client: the next person added is most likely the other
    // side, so the box starts unticked (ciz ticks it again when nobody is a client).
    muvekkil_kutusu->setChecked(false);
    ciz();
}

// Lists the parties whose role key does not exist in the current branch, as can happen after
// kol_degisti.
QList<KisiSecici::Taraf> KisiSecici::gecersiz_roller() const
{
    const Secenekler roller = rol_adlari(kol_);
    QList<Taraf> sonuc;
    for (const Taraf& t : taraflar_)
        if (std::none_of(roller.begin(), roller.end(), [&](const auto& r) { return r.first == t.rol; }))
            sonuc.append(t);
    return sonuc;
}

// Carries just the person id, role and client mark; names, conflicts and serial numbers serve the
// display and stay here.
Kayit KisiSecici::veri() const
{
    Kayit liste = Kayit::array();
    for (const Taraf& t : taraflar_)
        liste.push_back({{"kisi_id", ss(t.kisi_id)}, {"rol", ss(t.rol)}, {"muvekkil_mi", t.muvekkil_mi}});
    return liste;
}

// Tries three ways in order: an exact directory label adds that person at once, a name shared by
// several people asks for a choice, and any other text opens the form for a new person. The
// shared-name test must precede the form, or typing such a name would lead to creating yet another
// person with it.
void KisiSecici::ekle()
{
    const QString metin_ = arama->text().trimmed();
    if (metin_.isEmpty())
        return;
    if (rehber_.contains(metin_)) {
        // The label is cut back to the name for the chip: "X (rehber no 4)" gives "X", and a label
        // without that suffix stays whole.
        taraf_ekle(rehber_.value(metin_), metin_.section(QStringLiteral(" (rehber no "), 0, 0));
        return;
    }
    if (belirsiz_.contains(metin_)) {
        hata->setText(QStringLiteral("Rehberde bu adla birden çok kişi var; listeden rehber numarasıyla seç."));
        hata->show();
        return;
    }
    KisiFormu form(std::nullopt, metin_, window());
    if (form.exec() != QDialog::Accepted || !form.sonuc)
        return;
    const QString id = kayit::metin(*form.sonuc, "id");
    if (id.isEmpty())
        return;
    // The surname counts only for the kind "sahis"; for other kinds the first field alone is the
    // name.
    QString ad = form.ad->text().trimmed();
    if (!form.soyad->text().trimmed().isEmpty() && form.tur->secili() == QLatin1String("sahis"))
        ad += QLatin1Char(' ') + form.soyad->text().trimmed();
    // Makes the new name known at once; the reload started next replaces this entry with the
    // server's directory when it answers.
    rehber_.insert(ad, id);
    rehberi_getir();
    taraf_ekle(id, ad);
}

// Role and client mark come from the two boxes, so they are read before the box is reset. The
// party joins taraflar_ before its check starts, as the answer looks for it there. degisti comes
// last, when veri() already includes the new party.
void KisiSecici::taraf_ekle(const QString& kisi_id, const QString& ad)
{
    Taraf t{kisi_id, ad, rol_kutusu->currentData().toString(), muvekkil_kutusu->isChecked(), {}, ++seri_};
    taraflar_.append(t);
    catisma_denetle(t);
    arama->clear();
    muvekkil_kutusu->setChecked(false);
    ciz();
    emit degisti();
}

// Asks whether this person stands on the opposite side in other case files, passing dosya_id_
// along as the one to leave out. A failed check stays silent and the party is kept without a
// warning.
void KisiSecici::catisma_denetle(const Taraf& t)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    const QString kisi_id = t.kisi_id;
    const bool muvekkil = t.muvekkil_mi;
    const std::optional<QString> haric = dosya_id_;
    const int seri = t.seri;
    calistir(
        this, [api, kisi_id, muvekkil, haric]() { return api->kisi_catisma(kisi_id, muvekkil, haric); },
        [this, seri](Kayit c) {
            const QStringList dosyalar = kayit::metinler(c, "dosyalar");
            if (dosyalar.isEmpty())
                return;
            // The party may have been removed or the list reloaded meanwhile. Serial numbers only
            // go up, so an old answer then matches nothing, whereas a list index could hit a
            // different person.
            for (Taraf& t : taraflar_)
                if (t.seri == seri) {
                    t.catisma = dosyalar;
                    ciz();
                    return;
                }
        },
        [](const Hata&) {});
}

// An unknown serial number changes nothing and emits nothing.
void KisiSecici::kaldir(int seri)
{
    for (qsizetype i = 0; i < taraflar_.size(); ++i)
        if (taraflar_[i].seri == seri) {
            taraflar_.removeAt(i);
            ciz();
            emit degisti();
            return;
        }
}

void KisiSecici::cipleri_sekmede_one_al(const QList<QWidget*>& dugmeler)
{
    // The chips stand above the search row, so Tab reaches their remove buttons first; new
    // widgets would otherwise join the end of the window's Tab order.
    if (dugmeler.isEmpty())
        return;
    // Walks back to the nearest stop that can take focus. The focus chain is a ring that includes
    // the window, so the loop ends there at the latest.
    QWidget* onceki = arama->previousInFocusChain();
    while (onceki != window() && onceki->focusPolicy() == Qt::NoFocus)
        onceki = onceki->previousInFocusChain();
    // QWidget::setTabOrder does nothing when its first widget has children in the chain (a box
    // with an icon, a multi-line box): such a stop cannot lead the chips in.
    if (onceki != window() && !onceki->isAncestorOf(onceki->nextInFocusChain())) {
        // With chips a and b this links the earlier stop to a, then a to b, which leaves the
        // search field after b.
        for (QWidget* d : dugmeler) {
            QWidget::setTabOrder(onceki, d);
            onceki = d;
        }
        return;
    }
    // Otherwise the search row follows the chips; each is put right after the last chip, so it
    // goes in backwards.
    for (QWidget* w : {static_cast<QWidget*>(ekle_dugmesi), static_cast<QWidget*>(muvekkil_kutusu),
                       static_cast<QWidget*>(rol_kutusu), static_cast<QWidget*>(arama)})
        QWidget::setTabOrder(dugmeler.last(), w);
}

// Rebuilds everything from taraflar_ and keeps no chip from the previous drawing, so any change to
// a party, its conflicts or the branch must be followed by a call to it.
void KisiSecici::ciz()
{
    duzeni_bosalt(cipler_);
    const Secenekler roller = rol_adlari(kol_);
    QStringList uyarilar;
    bool muvekkil_var = false;
    QList<QWidget*> cikarma_dugmeleri;
    for (const Taraf& t : taraflar_) {
        muvekkil_var = muvekkil_var || t.muvekkil_mi;
        const KategoriRenkleri r = kategori_renkleri(taraf_kategorisi(t.muvekkil_mi, t.rol));
        auto* cip_ = new QFrame;
        cip_->setObjectName(QStringLiteral("kisi_cipi"));
        // QLabel is itself a QFrame, so the rule is bound to the object name; a plain QFrame rule
        // would also give the label inside the chip a background and rounded corners.
        cip_->setStyleSheet(QStringLiteral("QFrame#kisi_cipi { background-color: %1; border-radius: 12px; }"
                                           " QFrame#kisi_cipi QLabel { color: %2; background: transparent; }")
                                .arg(renk(r.dolgu), renk(r.yazi)));
        auto* cd = new QHBoxLayout(cip_);
        cd->setContentsMargins(12, 3, 4, 3);
        cd->setSpacing(4);
        QString yazi_ = t.ad + QStringLiteral(" · ") + bicim::tr_kucuk(rol_adi(roller, t.rol));
        if (t.muvekkil_mi)
            yazi_ += QStringLiteral(" · müvekkil");
        if (!t.catisma.isEmpty()) {
            yazi_ = QStringLiteral("⚠ ") + yazi_;
            cip_->setToolTip(QStringLiteral("Çıkar çatışması olabilir (bkz. Avukatlık K. m. 38/b): ") +
                             t.catisma.join(QStringLiteral(", ")));
            // The wording depends on the mark: a client clashes where the same person is the other
            // side elsewhere, and anyone else where that person is a client elsewhere.
            uyarilar.append(t.ad + QLatin1Char(' ') +
                            (t.muvekkil_mi ? QStringLiteral("başka dosyanda karşı taraf")
                                           : QStringLiteral("başka dosyanda müvekkilin")) +
                            QStringLiteral(" (") + t.catisma.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        auto* yazi_etiketi = new QLabel(yazi_);
        yazi_etiketi->setFont(yazi(QStringLiteral("caption")));
        cd->addWidget(yazi_etiketi);
        auto* x = new QToolButton;
        x->setObjectName(QStringLiteral("ikon_dugme"));
        x->setToolTip(QStringLiteral("Çıkar"));
        dugme_adi_ver(x);
        // The remove buttons share one caption, so the chip's text tells a screen reader which
        // person this one removes.
        x->setAccessibleDescription(yazi_);
        x->setIcon(ikon(QStringLiteral("x"), r.yazi));
        x->setIconSize(QSize(14, 14));
        x->setFixedSize(22, 22);
        x->setCursor(Qt::PointingHandCursor);
        const int seri = t.seri;
        connect(x, &QToolButton::clicked, this, [this, seri] { kaldir(seri); });
        cd->addWidget(x);
        cipler_->addWidget(cip_);
        cikarma_dugmeleri << x;
    }
    // Called after the chips are in the layout, because setTabOrder needs its widgets to be in the
    // same window.
    cipleri_sekmede_one_al(cikarma_dugmeleri);
    cip_alani->setVisible(!taraflar_.isEmpty());
    bos_etiketi->setVisible(taraflar_.isEmpty());
    // The label is shared with ekle, so a redraw without conflicts also clears its message about a
    // shared name.
    if (uyarilar.isEmpty()) {
        hata->clear();
        hata->hide();
    } else {
        hata->setText(QStringLiteral("⚠ Kontrol et: ") + uyarilar.join(QStringLiteral("; ")) +
                      QStringLiteral(". Avukatlık K. m. 38/b aynı işte menfaati zıt tarafa avukatlık etmeyi "
                                     "yasaklar; işlerin bağlantılı olup olmadığına bak."));
        hata->show();
    }
    // While no party is a client the box is ticked, so the first person added becomes the client
    // unless the user unticks it. It ticks again after the last client is removed.
    if (!muvekkil_var)
        muvekkil_kutusu->setChecked(true);
    // Adding or removing chips can change the number of rows, so the sizes are worked out again.
    cipler_->invalidate();
    cip_alani->updateGeometry();
    updateGeometry();
}

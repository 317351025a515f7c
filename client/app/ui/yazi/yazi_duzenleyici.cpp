/*
 * Puts a rich-text page in a window with a title band and a tool bar, and carries a writing from
 * editing to export and closing. Tool bar actions change the page through text cursors, and the
 * page's signals flow back to update the buttons. User changes meet in degisti_yap(), which sets
 * the changed flag that the status line and the close question read; sessiz_ keeps programmatic
 * filling out of it. Export works on a copy of the document. The constructor builds the widgets
 * first, then connects the watchers, then fills the page.
 */
#include "yazi/yazi_duzenleyici.h"

#include "ortak/bilesenler.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "stil.h"

#include "yapay_zeka/atiflar.h"
#include "yapay_zeka/duzeltme.h"
#include "yapay_zeka/yz_bandi.h"
#include "yazi_dosyalari.h"
#include "yazi/sure_kapatma_sorusu.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

// ---------------------------------------------------------------------------------------------
// Tables and names

const Secenekler& YaziDuzenleyici::TURLER()
{
    // The key is stored as item data in the type box and found again with findData; the label is
    // what the user reads, and its text also joins the title when an export looks for matching
    // deadlines.
    static const Secenekler t{
        {QStringLiteral("dilekce"), QStringLiteral("Dilekçe")},
        {QStringLiteral("ihtarname"), QStringLiteral("İhtarname")},
        {QStringLiteral("sozlesme"), QStringLiteral("Sözleşme")},
        {QStringLiteral("gorus"), QStringLiteral("Hukuki görüş")},
        {QStringLiteral("yazi"), QStringLiteral("Yazı / bilgilendirme")},
        {QStringLiteral("diger"), QStringLiteral("Diğer")},
    };
    return t;
}

// The order here is the order in the font box, since yazi_tipleri() filters this list without
// sorting it.
const QStringList& YAZI_TIPLERI()
{
    static const QStringList t{
        QStringLiteral("Times New Roman"), QStringLiteral("Arial"),        QStringLiteral("Calibri"),
        QStringLiteral("Cambria"),         QStringLiteral("Georgia"),      QStringLiteral("Garamond"),
        QStringLiteral("Book Antiqua"),    QStringLiteral("Palatino Linotype"), QStringLiteral("Helvetica"),
        QStringLiteral("Verdana"),         QStringLiteral("Tahoma"),
    };
    return t;
}

// The default family stays in the list even where it is not installed, because the page starts in
// it and bicimi_goster() must find it in the box.
QStringList yazi_tipleri()
{
    // Only families the font database really has: a family that fontconfig merely substitutes is
    // not listed by families(), so a missing Calibri is not offered under another face.
    const QStringList kurulu = QFontDatabase::families();
    QStringList sonuc;
    for (const QString& ad : YAZI_TIPLERI())
        if (ad == VARSAYILAN_YAZI_TIPI || kurulu.contains(ad, Qt::CaseInsensitive))
            sonuc << ad;
    return sonuc;
}

QString disa_aktarma_adi(const QString& baslik, const QString& uzanti)
{
    static const QString yasak = QStringLiteral("/\\:*?\"<>|");
    QString ad;
    for (const QChar c : baslik.trimmed())
        if (!yasak.contains(c))
            ad += c;
    // A title made only of refused characters still gets a usable name.
    ad = ad.trimmed();
    if (ad.isEmpty())
        ad = QStringLiteral("yazi");
    return ad + u'.' + uzanti;
}

// ---------------------------------------------------------------------------------------------
// Questions

namespace yazi_sorulari {

// Returned by reference so that a caller can put its own function in the slot; while the slot is
// empty, kapanis_sor() shows the real box.
KapanisSorusu& kapanis()
{
    static KapanisSorusu k;
    return k;
}

// The same kind of slot for secim_sor(); a function set here answers in place of the box.
SecimSorusu& secim()
{
    static SecimSorusu s;
    return s;
}

KapanisCevabi kapanis_sor(QWidget* ust)
{
    if (kapanis())
        return kapanis()(ust);
    auto kutu = kancalar::mesaj_kutusu(ust, kancalar::KutuTuru::soru, QStringLiteral("Yazı masası"),
                                       QStringLiteral("Kaydedilmemiş değişiklikler var. Kaydedilsin mi?"));
    kutu->setStandardButtons(QMessageBox::Save);
    QPushButton* kaydetme = kutu->addButton(QStringLiteral("Kaydetme"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu->addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu->setDefaultButton(QMessageBox::Save);
    // Escape and the box's close button count as "Vazgeç", so leaving the question does not
    // discard anything.
    kutu->setEscapeButton(vazgec);
    for (QAbstractButton* b : kutu->buttons())
        b->setIcon(QIcon());
    kutu->exec();
    QAbstractButton* b = kutu->clickedButton();
    if (b == kaydetme)
        return KapanisCevabi::kaydetme;
    if (b == kutu->button(QMessageBox::Save))
        return KapanisCevabi::kaydet;
    // Whatever is neither of the two explicit answers falls back to cancelling, which keeps the
    // window and its text.
    return KapanisCevabi::vazgec;
}

// Returns the position of the clicked button in `dugmeler`, or -1 when the clicked button is not
// among them; callers have to allow for -1.
int secim_sor(QWidget* ust, const QString& baslik, const QString& metin, const QStringList& dugmeler)
{
    if (secim())
        return secim()(ust, baslik, metin, dugmeler);
    auto kutu = kancalar::mesaj_kutusu(ust, kancalar::KutuTuru::soru, baslik, metin);
    kutu->setStandardButtons(QMessageBox::NoButton);
    // The buttons are remembered in the order given, because the platform may lay them out in
    // another order.
    QList<QAbstractButton*> liste;
    for (const QString& d : dugmeler)
        liste << kutu->addButton(d, QMessageBox::AcceptRole);
    if (!liste.isEmpty())
        kutu->setDefaultButton(qobject_cast<QPushButton*>(liste.front()));
    for (QAbstractButton* b : kutu->buttons())
        b->setIcon(QIcon());
    kutu->exec();
    return int(liste.indexOf(kutu->clickedButton()));
}

} // namespace yazi_sorulari

// ---------------------------------------------------------------------------------------------
// The page

YaziSayfasi::YaziSayfasi(QWidget* ust)
    : QTextEdit(ust)
{
    setObjectName(QStringLiteral("yazi_sayfasi"));
    setAccessibleName(QStringLiteral("Yazı sayfası"));
    // With a fixed width the lines wrap at the same place whatever the window's size, and only the
    // height follows the text.
    setFixedWidth(SAYFA_GENISLIGI);
    setMinimumHeight(SAYFA_ASGARI_YUKSEKLIK);
    document()->setDocumentMargin(SAYFA_KENARI);
    QFont f(VARSAYILAN_YAZI_TIPI);
    f.setPointSize(VARSAYILAN_PUNTO);
    // Set on the document and on the widget, so that text without a format of its own is drawn in
    // the default face and size.
    document()->setDefaultFont(f);
    setFont(f);
    // Paper: white with black ink in every theme; no padding or rounding of the program's inputs.
    setStyleSheet(QStringLiteral("QTextEdit#yazi_sayfasi { background: #FFFFFF; color: #000000; border: 1px solid %1; "
                                 "border-radius: 0; padding: 0; selection-background-color: #B4D5FE; "
                                 "selection-color: #000000; }")
                      .arg(renk(QStringLiteral("line"))));
    // The page grows with its text like paper; the window's scroll area scrolls it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& boyut) {
                // The height follows the text but does not fall below the minimum: a document
                // 1500.3 high becomes 1501 and then 1503, the extra 2 making room for the
                // one-pixel border above and below.
                setFixedHeight(std::max(SAYFA_ASGARI_YUKSEKLIK, int(std::ceil(boyut.height())) + 2));
            });
}

bool YaziSayfasi::bos_mu() const
{
    // Blanks and line breaks alone count as empty, and closeEvent() lets such a page go without a
    // question.
    return toPlainText().trimmed().isEmpty();
}

bool YaziSayfasi::canInsertFromMimeData(const QMimeData* kaynak) const
{
    // HTML or plain text is required, which shuts out a picture offered alone; a null source is
    // refused too.
    return kaynak && (kaynak->hasHtml() || kaynak->hasText());
}

void YaziSayfasi::insertFromMimeData(const QMimeData* kaynak)
{
    if (!canInsertFromMimeData(kaynak))
        return; // a picture alone
    if (kaynak->hasHtml()) {
        // HTML is preferred when the source offers both kinds, so pasted text keeps its bold,
        // lists and tables.
        textCursor().insertHtml(kaynak->html());
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(kaynak);
}

// ---------------------------------------------------------------------------------------------
// The window

YaziDuzenleyici::YaziDuzenleyici(const QString& yazi_id, const QString& dosya_id, QWidget* ust,
                                 const QString& baslangic_govde, bool sablon)
    : QWidget(ust, Qt::Window)
{
    setWindowTitle(QStringLiteral("Yazı masası"));
    resize(1180, 900);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    auto* ust_bant = new QFrame;
    ust_bant->setObjectName(QStringLiteral("form_alt"));
    // Both bands are built before the page exists. Their handlers read `sayfa` when they run, so
    // none of them may fire during the building.
    ust_bandi_kur(ust_bant);
    dikey->addWidget(ust_bant);

    auto* arac_bandi = new QFrame;
    arac_bandi->setObjectName(QStringLiteral("form_alt"));
    arac_bandi_kur(arac_bandi);
    dikey->addWidget(arac_bandi);

    // The AI band: hidden until a draft is placed; never saved with the writing.
    yapay_zeka_bandi = new yz::YzBandi;
    // The citations are read at the moment of the click, so the dialog shows those of the latest
    // draft.
    connect(yapay_zeka_bandi, &yz::YzBandi::maddeler_istendi, this,
            [this] { yz::madde_diyalogu_ac(this, yz::taslak_madde_istekleri(son_atiflar_)); });
    connect(yapay_zeka_bandi, &yz::YzBandi::vurgular_kaldirilsin, this,
            [this] { yz::vurgulari_kaldir(sayfa->document()); });
    dikey->addWidget(yapay_zeka_bandi);

    auto* arka = new QWidget;
    arka->setObjectName(QStringLiteral("yazi_arkasi"));
    arka->setStyleSheet(QStringLiteral("QWidget#yazi_arkasi { background: %1; }").arg(renk(QStringLiteral("surface"))));
    auto* arka_duzen = new QHBoxLayout(arka);
    arka_duzen->setContentsMargins(24, 24, 24, 24);
    sayfa = new YaziSayfasi;
    // Equal stretches on both sides keep the page centred when the window is wider than it.
    arka_duzen->addStretch(1);
    arka_duzen->addWidget(sayfa, 0, Qt::AlignTop);
    arka_duzen->addStretch(1);
    auto* kaydirma = new QScrollArea;
    kaydirma->setObjectName(QStringLiteral("yazi_kaydirma"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(arka);
    kaydirma->setFocusPolicy(Qt::NoFocus);
    dikey->addWidget(kaydirma, 1);

    // The page follows the cursor into view while the scroll area, not the page, scrolls.
    connect(sayfa, &QTextEdit::cursorPositionChanged, kaydirma, [this, kaydirma] {
        // cursorRect() is relative to the page, so the page's own position is added: a page at
        // (24, 24) with the cursor's centre at (100, 500) asks for the point (124, 524), with 40
        // pixels of room at the sides and 60 above and below.
        const QRect r = sayfa->cursorRect();
        kaydirma->ensureVisible(sayfa->x() + r.center().x(), sayfa->y() + r.center().y(), 40, 60);
    });
    connect(sayfa, &QTextEdit::currentCharFormatChanged, this, &YaziDuzenleyici::bicimi_goster);
    connect(sayfa, &QTextEdit::cursorPositionChanged, this, &YaziDuzenleyici::hizayi_goster);
    connect(sayfa, &QTextEdit::undoAvailable, geri_al, &QWidget::setEnabled);
    connect(sayfa, &QTextEdit::redoAvailable, yinele, &QWidget::setEnabled);
    // undoAvailable and redoAvailable report changes, so the starting state has to be set by hand.
    geri_al->setEnabled(false);
    yinele->setEnabled(false);

    // The shortcut saves and leaves the window open, while the save button passes true and closes
    // it.
    new QShortcut(QKeySequence::Save, this, [this] { kaydet(false); });

    setTabOrder(kaydet_dugmesi, yazi_tipi);
    // The watchers are connected before any content is placed, so code that fills the type, the
    // page or the template box has to raise sessiz_ first or the writing counts as changed.
    degisiklikleri_izle();

    // An empty id starts a new writing with the given body and template flag; with an id these two
    // and the case file argument are not used, and the writing is loaded.
    if (yazi_id.isEmpty())
        yeni_baslat(dosya_id, baslangic_govde, sablon);
    else
        yukle(yazi_id);
    // Filling the page need not emit the cursor and format signals, so the tool bar and the status
    // line are brought up to date once here.
    hizayi_goster();
    bicimi_goster(sayfa->currentCharFormat());
    durumu_yenile();
}

void YaziDuzenleyici::ust_bandi_kur(QWidget* bant)
{
    auto* satir = new QHBoxLayout(bant);
    satir->setContentsMargins(16, 10, 16, 10);
    satir->setSpacing(bosluk("space-2"));

    baslik = new QLineEdit;
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setPlaceholderText(QStringLiteral("Yazının adı (ör. Bilirkişi raporuna itiraz)"));
    baslik->setFont(yazi(QStringLiteral("body-strong")));
    baslik->setAccessibleName(QStringLiteral("Yazının adı"));
    satir->addWidget(baslik, 3);

    tur = new QComboBox;
    tur->setObjectName(QStringLiteral("tur"));
    // This first item carries no key, so it stands for "no type chosen".
    tur->addItem(QStringLiteral("Tür"));
    for (const auto& [anahtar, ad] : TURLER())
        tur->addItem(ad, anahtar);
    // Chosen by key rather than by position. The watchers are not connected yet, so this default
    // does not mark the writing as changed.
    tur->setCurrentIndex(tur->findData(QStringLiteral("dilekce")));
    tur->setAccessibleName(QStringLiteral("Tür"));
    satir->addWidget(tur, 1);

    // Index 0 is the entry for no case file; dosya_etiketi() counts on that when it takes an index
    // above 0 as a choice.
    dosya_secici = new DosyaSecici(std::nullopt, QStringLiteral("Dosyasız"));
    dosya_secici->setObjectName(QStringLiteral("dosya"));
    alan_adi_ver(dosya_secici, QStringLiteral("Dosya"));
    satir->addWidget(dosya_secici, 2);

    sablon_kutusu = new QCheckBox(QStringLiteral("Şablon"));
    sablon_kutusu->setObjectName(QStringLiteral("sablon"));
    sablon_kutusu->setToolTip(
        QStringLiteral("Şablonlar dosyasızdır; yeni yazıya {mahkeme}, {esas_no} gibi alanlar dolarak gelir."));
    satir->addWidget(sablon_kutusu);

    // Starts empty; durumu_yenile() writes both its text and its tooltip.
    durum = etiket(QString(), QStringLiteral("caption"), true);
    durum->setObjectName(QStringLiteral("durum"));
    satir->addWidget(durum);

    sil_dugmesi = new QPushButton(ikon(QStringLiteral("trash"), QStringLiteral("sure-ink")), QStringLiteral(" Sil"));
    sil_dugmesi->setObjectName(QStringLiteral("dugme"));
    sil_dugmesi->setToolTip(
        QStringLiteral("Yazıyı siler; 30 gün Ayarlar > İşlem geçmişi > Son silinenler'den geri alınabilir"));
    dugme_adi_ver(sil_dugmesi);
    connect(sil_dugmesi, &QPushButton::clicked, this, &YaziDuzenleyici::sil);
    satir->addWidget(sil_dugmesi);

    kaydet_dugmesi = new QPushButton(ikon(QStringLiteral("floppy-disk"), QStringLiteral("on-brand")),
                                     QStringLiteral(" Kaydet"));
    kaydet_dugmesi->setObjectName(QStringLiteral("birincil"));
    kaydet_dugmesi->setFont(yazi(QStringLiteral("body-strong")));
    kaydet_dugmesi->setToolTip(QStringLiteral(
        "Kaydeder ve pencereyi kapatır. Yazarken ara kayıt: ⌘S / Ctrl+S (pencere açık kalır)"));
    dugme_adi_ver(kaydet_dugmesi);
    connect(kaydet_dugmesi, &QPushButton::clicked, this, [this] { kaydet(true); });
    satir->addWidget(kaydet_dugmesi);
}

// Creates a button and appends it to arac_cubugu, so the bar must exist before the first call and
// the order of the calls is the order on the bar. With a shortcut the tooltip gains its native
// name, for example "Kalın (Ctrl+B)", while the accessible name stays the plain hint.
QToolButton* YaziDuzenleyici::arac_dugmesi(const QString& simge, const QString& ipucu, const QKeySequence& kisayol,
                                           bool secilebilir)
{
    auto* d = new QToolButton;
    d->setObjectName(QStringLiteral("ikon_dugme"));
    d->setIcon(ikon(simge));
    d->setCheckable(secilebilir);
    // Reachable with Tab but not focused by a click, so the page keeps the focus while the mouse
    // is on the bar.
    d->setFocusPolicy(Qt::TabFocus);
    if (kisayol.isEmpty()) {
        d->setToolTip(ipucu);
    } else {
        d->setToolTip(ipucu + QStringLiteral(" (") + kisayol.toString(QKeySequence::NativeText) + u')');
        // Window-wide, and through the button: a checkable one toggles first, then applies.
        auto* k = new QShortcut(kisayol, this);
        k->setContext(Qt::WindowShortcut);
        connect(k, &QShortcut::activated, d, [d] {
            if (d->isEnabled())
                d->click();
        });
    }
    d->setAccessibleName(ipucu);
    arac_cubugu->addWidget(d);
    return d;
}

void YaziDuzenleyici::arac_bandi_kur(QWidget* bant)
{
    auto* satir = new QHBoxLayout(bant);
    satir->setContentsMargins(16, 4, 16, 4);
    satir->setSpacing(4);
    // The band's text buttons a little narrower than page buttons, to leave the tool bar room.
    bant->setStyleSheet(QStringLiteral("QToolButton#dugme { padding: 4px 10px; }"
                                       "QComboBox#yazi_tipi, QComboBox#satir_araligi, QSpinBox#punto { padding: 4px 6px; }"
                                       "QComboBox#yazi_tipi::drop-down, QComboBox#satir_araligi::drop-down { width: 18px; }"));

    arac_cubugu = new QToolBar;
    arac_cubugu->setObjectName(QStringLiteral("yazi_araclari"));
    arac_cubugu->setMovable(false);
    arac_cubugu->setFloatable(false);
    arac_cubugu->setIconSize(QSize(18, 18));
    // Tighter buttons than elsewhere, so the whole bar fits the window's width; a checked button
    // (bold, the alignment in force) is tinted like a chosen filter.
    arac_cubugu->setStyleSheet(
        QStringLiteral("QToolBar#yazi_araclari { background: transparent; border: none; spacing: 1px; }"
                       "QToolBar#yazi_araclari QToolButton#ikon_dugme { padding: 3px; border-radius: 8px; }"
                       "QToolBar#yazi_araclari QToolButton#ikon_dugme:checked { background-color: %1; }")
            .arg(renk(QStringLiteral("takvim-bg"))));
    satir->addWidget(arac_cubugu, 1);

    yazi_tipi = new QComboBox;
    yazi_tipi->setObjectName(QStringLiteral("yazi_tipi"));
    // The families are added before the signal is connected: the first item added changes the
    // current text, and the handler would then reach for a page that has not been created.
    yazi_tipi->addItems(yazi_tipleri());
    yazi_tipi->setMinimumWidth(160);
    yazi_tipi->setAccessibleName(QStringLiteral("Yazı tipi"));
    arac_cubugu->addWidget(yazi_tipi);
    connect(yazi_tipi, &QComboBox::currentTextChanged, this, [this](const QString& aile) {
        // The format holds the family alone. Merging it leaves size, weight and colour as they
        // are, so a selection of mixed sizes stays mixed.
        QTextCharFormat b;
        b.setFontFamilies({aile});
        karakter_bicimi_uygula(b);
    });

    punto = new QSpinBox;
    punto->setObjectName(QStringLiteral("punto"));
    punto->setRange(6, 48);
    punto->setSuffix(QStringLiteral(" pt"));
    // Set before the connection below for the same reason as the font list.
    punto->setValue(VARSAYILAN_PUNTO);
    punto->setAccessibleName(QStringLiteral("Punto"));
    arac_cubugu->addWidget(punto);
    connect(punto, &QSpinBox::valueChanged, this, [this](int p) {
        QTextCharFormat b;
        b.setFontPointSize(p);
        karakter_bicimi_uygula(b);
    });

    kalin = arac_dugmesi(QStringLiteral("text-bolder"), QStringLiteral("Kalın"), QKeySequence(Qt::CTRL | Qt::Key_B), true);
    // clicked comes from the user or from click(), not from setChecked(); bicimi_goster() can
    // therefore set the three style buttons without applying a format.
    connect(kalin, &QToolButton::clicked, this, [this](bool secili) {
        QTextCharFormat b;
        b.setFontWeight(secili ? QFont::Bold : QFont::Normal);
        karakter_bicimi_uygula(b);
    });
    italik = arac_dugmesi(QStringLiteral("text-italic"), QStringLiteral("İtalik"), QKeySequence(Qt::CTRL | Qt::Key_I), true);
    connect(italik, &QToolButton::clicked, this, [this](bool secili) {
        QTextCharFormat b;
        b.setFontItalic(secili);
        karakter_bicimi_uygula(b);
    });
    alti_cizili = arac_dugmesi(QStringLiteral("text-underline"), QStringLiteral("Altı çizili"),
                               QKeySequence(Qt::CTRL | Qt::Key_U), true);
    connect(alti_cizili, &QToolButton::clicked, this, [this](bool secili) {
        QTextCharFormat b;
        b.setFontUnderline(secili);
        karakter_bicimi_uygula(b);
    });
    arac_cubugu->addSeparator();

    // The four are checkable one by one and form no exclusive group; hizayi_goster() sees to it
    // that exactly one is checked.
    sola = arac_dugmesi(QStringLiteral("text-align-left"), QStringLiteral("Sola yasla"), {}, true);
    ortala = arac_dugmesi(QStringLiteral("text-align-center"), QStringLiteral("Ortala"), {}, true);
    saga = arac_dugmesi(QStringLiteral("text-align-right"), QStringLiteral("Sağa yasla"), {}, true);
    iki_yana = arac_dugmesi(QStringLiteral("text-align-justify"), QStringLiteral("İki yana yasla"), {}, true);
    connect(sola, &QToolButton::clicked, this, [this] { hizala(Qt::AlignLeft); });
    connect(ortala, &QToolButton::clicked, this, [this] { hizala(Qt::AlignHCenter); });
    connect(saga, &QToolButton::clicked, this, [this] { hizala(Qt::AlignRight); });
    connect(iki_yana, &QToolButton::clicked, this, [this] { hizala(Qt::AlignJustify); });
    arac_cubugu->addSeparator();

    numarali = arac_dugmesi(QStringLiteral("list-numbers"), QStringLiteral("Numaralı liste"));
    madde = arac_dugmesi(QStringLiteral("list-bullets"), QStringLiteral("Madde işaretli liste"));
    girinti_artir = arac_dugmesi(QStringLiteral("arrow-line-right"), QStringLiteral("Girintiyi artır"));
    girinti_azalt = arac_dugmesi(QStringLiteral("arrow-line-left"), QStringLiteral("Girintiyi azalt"));
    tablo = arac_dugmesi(QStringLiteral("table"), QStringLiteral("Tablo ekle"));
    connect(numarali, &QToolButton::clicked, this, [this] { liste_degistir(QTextListFormat::ListDecimal); });
    connect(madde, &QToolButton::clicked, this, [this] { liste_degistir(QTextListFormat::ListDisc); });
    connect(girinti_artir, &QToolButton::clicked, this, [this] { girinti_degistir(1); });
    connect(girinti_azalt, &QToolButton::clicked, this, [this] { girinti_degistir(-1); });
    connect(tablo, &QToolButton::clicked, this, &YaziDuzenleyici::tablo_ekle);

    satir_araligi = new QComboBox;
    satir_araligi->setObjectName(QStringLiteral("satir_araligi"));
    // The item data is the line height in percent that satir_araligi_uygula() takes, so "1,15"
    // carries 115.
    satir_araligi->addItem(QStringLiteral("Satır aralığı 1"), 100);
    satir_araligi->addItem(QStringLiteral("1,15"), 115);
    satir_araligi->addItem(QStringLiteral("1,5"), 150);
    satir_araligi->addItem(QStringLiteral("2"), 200);
    satir_araligi->setAccessibleName(QStringLiteral("Satır aralığı"));
    arac_cubugu->addWidget(satir_araligi);
    // activated fires on a choice by the user, even of the item already shown, so the same spacing
    // can be applied again to another paragraph.
    connect(satir_araligi, &QComboBox::activated, this,
            [this](int i) { satir_araligi_uygula(satir_araligi->itemData(i).toInt()); });
    arac_cubugu->addSeparator();

    geri_al = arac_dugmesi(QStringLiteral("arrow-counter-clockwise"), QStringLiteral("Geri al"),
                           QKeySequence(Qt::CTRL | Qt::Key_Z));
    yinele = arac_dugmesi(QStringLiteral("arrow-clockwise"), QStringLiteral("Yinele"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // The focus goes back to the page after the step, so typing can continue where the cursor is.
    connect(geri_al, &QToolButton::clicked, this, [this] {
        sayfa->undo();
        sayfa->setFocus();
    });
    connect(yinele, &QToolButton::clicked, this, [this] {
        sayfa->redo();
        sayfa->setFocus();
    });

    // The AI entries. Each proposes only: what it brings is shown or placed for the lawyer to
    // check, and nothing is saved by itself.
    yapay_zeka = new QToolButton;
    yapay_zeka->setObjectName(QStringLiteral("dugme"));
    yapay_zeka->setText(QStringLiteral(" Yapay zekâ"));
    yapay_zeka->setIcon(ikon(QStringLiteral("sparkle"), QStringLiteral("brand")));
    yapay_zeka->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    yapay_zeka->setToolTip(QStringLiteral(
        "Seçili paragrafları (seçim yoksa bütün yazıyı) yapay zekâya düzelttirir; öneriyi sen onaylarsın"));
    yapay_zeka->setPopupMode(QToolButton::InstantPopup);
    yapay_zeka_menusu = new QMenu(yapay_zeka);
    taslak_eylemi = yapay_zeka_menusu->addAction(ikon(QStringLiteral("sparkle")), QStringLiteral("Dilekçe taslağı yaz…"),
                                                 this, &YaziDuzenleyici::taslak_ac);
    yeniden_yaz_eylemi = yapay_zeka_menusu->addAction(
        ikon(QStringLiteral("pen-nib")), QStringLiteral("Seçili kısmı yeniden yaz…"), this, [this] {
            // The rewritten passage's citations are marked like a draft's.
            yz::secimi_yeniden_yaz(this, sayfa, secili_dosya_id(), [sayfa_ = QPointer<QTextEdit>(sayfa)](const Kayit& atiflar) {
                // The rewrite may finish after the page is gone; the guarded pointer is then null
                // and nothing is marked.
                if (sayfa_)
                    yz::vurgula(sayfa_->document(), atiflar);
            });
        });
    yapay_zeka_menusu->addSeparator();
    madde_eylemi = yapay_zeka_menusu->addAction(ikon(QStringLiteral("scales")),
                                                QStringLiteral("Seçili atfın kanun metni (%1)").arg(yz::MEVZUAT_SITESI),
                                                this, [this] { yz::secili_maddeyi_goster(this, sayfa); });
    // The last argument separates the two corrections: false here for spelling alone, true below
    // for spelling and style.
    duzelt_eylemi = yapay_zeka_menusu->addAction(ikon(QStringLiteral("text-aa")), QStringLiteral("Yazımı düzelt"), this,
                                                 [this] { yz::yaziyi_duzelt(this, sayfa, false); });
    uslup_eylemi = yapay_zeka_menusu->addAction(ikon(QStringLiteral("magic-wand")), QStringLiteral("Yazım ve üslubu düzelt"),
                                                this, [this] { yz::yaziyi_duzelt(this, sayfa, true); });
    yapay_zeka->setMenu(yapay_zeka_menusu);
    dugme_adi_ver(yapay_zeka);
    satir->addWidget(yapay_zeka);

    antet_dugmesi = new QToolButton;
    antet_dugmesi->setObjectName(QStringLiteral("ikon_dugme"));
    antet_dugmesi->setIcon(ikon(QStringLiteral("folders")));
    antet_dugmesi->setIconSize(QSize(18, 18));
    antet_dugmesi->setToolTip(
        QStringLiteral("Dosyadan başlık: mahkeme, dosya no, taraflar ve vekil bilgisini imlecin olduğu yere ekler"));
    dugme_adi_ver(antet_dugmesi);
    connect(antet_dugmesi, &QToolButton::clicked, this, &YaziDuzenleyici::antet_ekle);
    satir->addWidget(antet_dugmesi);

    sablon_dugmesi = new QToolButton;
    sablon_dugmesi->setObjectName(QStringLiteral("ikon_dugme"));
    sablon_dugmesi->setIcon(ikon(QStringLiteral("file-text")));
    sablon_dugmesi->setIconSize(QSize(18, 18));
    sablon_dugmesi->setToolTip(QStringLiteral("Şablon uygula"));
    sablon_dugmesi->setPopupMode(QToolButton::InstantPopup);
    sablon_menusu = new QMenu(sablon_dugmesi);
    sablon_dugmesi->setMenu(sablon_menusu);
    // The template menu is filled each time it is about to open, so its entries are fetched or
    // built then and not with the window.
    connect(sablon_menusu, &QMenu::aboutToShow, this, &YaziDuzenleyici::sablon_menusunu_doldur);
    dugme_adi_ver(sablon_dugmesi);
    satir->addWidget(sablon_dugmesi);

    surum_dugmesi = new QToolButton;
    surum_dugmesi->setObjectName(QStringLiteral("ikon_dugme"));
    surum_dugmesi->setIcon(ikon(QStringLiteral("clock-counter-clockwise")));
    surum_dugmesi->setIconSize(QSize(18, 18));
    surum_dugmesi->setToolTip(QStringLiteral("Sürümler (eski hâller)"));
    surum_dugmesi->setPopupMode(QToolButton::InstantPopup);
    surum_menusu = new QMenu(surum_dugmesi);
    surum_dugmesi->setMenu(surum_menusu);
    dugme_adi_ver(surum_dugmesi);
    satir->addWidget(surum_dugmesi);

    disa_aktar_dugmesi = new QToolButton;
    disa_aktar_dugmesi->setObjectName(QStringLiteral("dugme"));
    disa_aktar_dugmesi->setText(QStringLiteral(" Dışa aktar"));
    disa_aktar_dugmesi->setIcon(ikon(QStringLiteral("export")));
    disa_aktar_dugmesi->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disa_aktar_dugmesi->setPopupMode(QToolButton::InstantPopup);
    disa_aktar_menusu = new QMenu(disa_aktar_dugmesi);
    // The key passed on picks the file filter and the writer in disa_aktar(), and it also serves
    // as the file extension.
    disa_aktar_menusu->addAction(ikon(QStringLiteral("file-pdf")), QStringLiteral("PDF olarak kaydet"), this,
                                 [this] { disa_aktar(QStringLiteral("pdf")); });
    disa_aktar_menusu->addAction(ikon(QStringLiteral("file-text")), QStringLiteral("Word (.docx) olarak kaydet"), this,
                                 [this] { disa_aktar(QStringLiteral("docx")); });
    disa_aktar_menusu->addAction(ikon(QStringLiteral("file-text")), QStringLiteral("UDF (UYAP) olarak kaydet"), this,
                                 [this] { disa_aktar(QStringLiteral("udf")); });
    disa_aktar_dugmesi->setMenu(disa_aktar_menusu);
    dugme_adi_ver(disa_aktar_dugmesi);
    satir->addWidget(disa_aktar_dugmesi);
}

// ---------------------------------------------------------------------------------------------
// Formatting

namespace {

// The paragraphs a toolbar operation acts on: every block of the selection, or the cursor's.
QList<QTextBlock> secili_paragraflar(const QTextCursor& c)
{
    // Walks from the block holding the selection's start to the one holding its end, both
    // included: a selection from the middle of paragraph 2 into paragraph 4 gives 2, 3 and 4.
    // Without a selection both ends are the cursor, which gives its own paragraph. The validity
    // check ends the walk at the end of the document.
    QList<QTextBlock> sonuc;
    QTextDocument* belge = c.document();
    QTextBlock b = belge->findBlock(c.selectionStart());
    const QTextBlock son = belge->findBlock(c.selectionEnd());
    for (; b.isValid(); b = b.next()) {
        sonuc << b;
        if (b == son)
            break;
    }
    return sonuc;
}

} // namespace

void YaziDuzenleyici::karakter_bicimi_uygula(const QTextCharFormat& bicim)
{
    // textCursor() returns a copy, so selecting the word below formats it without showing a
    // selection on the page.
    QTextCursor c = sayfa->textCursor();
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    c.mergeCharFormat(bicim);
    // Text typed next continues in the format.
    sayfa->mergeCurrentCharFormat(bicim);
    // Picking a font or size moved the focus to that box; it returns to the page so that typing
    // goes on there.
    sayfa->setFocus();
}

// Mirrors the format at the cursor in the tool bar; it must not change the text, since it runs on
// every change of the current format.
void YaziDuzenleyici::bicimi_goster(const QTextCharFormat& bicim)
{
    // Setting the family or the size would otherwise fire their handlers and apply the shown value
    // to the word at the cursor.
    const QSignalBlocker k1(yazi_tipi), k2(punto);
    // Weights heavier than bold also show as bold.
    kalin->setChecked(bicim.fontWeight() >= QFont::Bold);
    italik->setChecked(bicim.fontItalic());
    alti_cizili->setChecked(bicim.fontUnderline());
    const QStringList aileler = bicim.fontFamilies().toStringList();
    // Text without a family of its own is shown under the page's default one.
    const QString aile = aileler.isEmpty() ? VARSAYILAN_YAZI_TIPI : aileler.front();
    const int i = yazi_tipi->findText(aile);
    // A family that the box does not list leaves the box's choice as it was.
    if (i >= 0)
        yazi_tipi->setCurrentIndex(i);
    // Text without a size of its own is in the page's default size.
    const qreal boyut = bicim.fontPointSize() > 0 ? bicim.fontPointSize() : sayfa->document()->defaultFont().pointSizeF();
    // The box takes whole points from 6 to 48, so 10.5 is shown as 10 and 72 as 48; the text keeps
    // its real size.
    if (boyut > 0)
        punto->setValue(int(boyut));
}

void YaziDuzenleyici::hizala(Qt::Alignment hiza)
{
    sayfa->setAlignment(hiza);
    // The click has already toggled the button, and clicking the alignment in force would leave it
    // unchecked; reading the page again restores the right one. The cursor has not moved, so no
    // signal would do this.
    hizayi_goster();
    sayfa->setFocus();
}

void YaziDuzenleyici::hizayi_goster()
{
    // The mask removes the vertical flags; with none of the three tested flags set, left remains
    // the answer.
    const Qt::Alignment a = sayfa->alignment() & Qt::AlignHorizontal_Mask;
    QToolButton* secili = sola;
    if (a & Qt::AlignJustify)
        secili = iki_yana;
    else if (a & Qt::AlignHCenter)
        secili = ortala;
    else if (a & Qt::AlignRight)
        secili = saga;
    // Setting all four each time keeps exactly one checked.
    for (QToolButton* d : {sola, ortala, saga, iki_yana})
        d->setChecked(d == secili);
}

// Works as a switch: when the cursor's paragraph is already in a list of this style, the selected
// paragraphs leave it; in any other case they form a new list, which also covers turning bullets
// into numbers.
void YaziDuzenleyici::liste_degistir(QTextListFormat::Style stil)
{
    QTextCursor c = sayfa->textCursor();
    QTextList* mevcut = c.currentList();
    // The edit block joins all changes up to endEditBlock() into a single undo step; the two
    // paragraph loops further down rely on the same.
    c.beginEditBlock();
    if (mevcut && mevcut->format().style() == stil) {
        for (const QTextBlock& b : secili_paragraflar(c)) {
            QTextList* l = b.textList();
            // The selection may also cover plain paragraphs or a list of the other style, and
            // these are left alone.
            if (!l || l->format().style() != stil)
                continue;
            l->remove(b);
            QTextCursor bc(b);
            QTextBlockFormat bf = b.blockFormat();
            // Leaving a list passes the list's indent on to the paragraph, so it is set back to 0
            // here; an object index of -1 ties the paragraph to no list.
            bf.setIndent(0);
            bf.setObjectIndex(-1);
            bc.setBlockFormat(bf);
        }
    } else {
        QTextListFormat lf;
        lf.setStyle(stil);
        // Takes in every selected paragraph, or the cursor's own when nothing is selected.
        c.createList(lf);
    }
    c.endEditBlock();
    sayfa->setFocus();
}

void YaziDuzenleyici::girinti_degistir(int fark)
{
    QTextCursor c = sayfa->textCursor();
    c.beginEditBlock();
    for (const QTextBlock& b : secili_paragraflar(c)) {
        QTextBlockFormat bf = b.blockFormat();
        // The indent stops at 0: a paragraph at level 1 goes to 0 with -1, and stays there with
        // another -1.
        bf.setIndent(std::max(0, bf.indent() + fark));
        // A separate cursor for each block limits the change to that paragraph and leaves the
        // user's selection untouched.
        QTextCursor bc(b);
        bc.setBlockFormat(bf);
    }
    c.endEditBlock();
    sayfa->setFocus();
}

void YaziDuzenleyici::tablo_ekle()
{
    QTextTableFormat tf;
    // The width is relative, so the table fills the text area between the page's margins.
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setCellPadding(4);
    tf.setCellSpacing(0);
    tf.setBorder(1);
    tf.setBorderBrush(QBrush(Qt::black));
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderCollapse(true);
    QTextCursor c = sayfa->textCursor();
    // Starts with two rows and two columns at the cursor's position.
    c.insertTable(2, 2, tf);
    sayfa->setTextCursor(c);   // in the first cell
    sayfa->setFocus();
}

void YaziDuzenleyici::satir_araligi_uygula(int yuzde)
{
    QTextCursor c = sayfa->textCursor();
    c.beginEditBlock();
    for (const QTextBlock& b : secili_paragraflar(c)) {
        QTextBlockFormat bf = b.blockFormat();
        // Proportional height scales each line's own height: 150 makes a line of 20 pixels take
        // 30, so larger type gets more room than small type.
        bf.setLineHeight(yuzde, QTextBlockFormat::ProportionalHeight);
        QTextCursor bc(b);
        bc.setBlockFormat(bf);
    }
    c.endEditBlock();
    sayfa->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Export

void YaziDuzenleyici::disa_aktar(const QString& tur_)
{
    // A key other than "pdf" or "docx" is treated as UDF, both for this filter and for the writer
    // chosen below; the two choices have to stay in step.
    const QString suzgec = tur_ == QLatin1String("pdf")    ? QStringLiteral("PDF (*.pdf)")
                           : tur_ == QLatin1String("docx") ? QStringLiteral("Word (*.docx)")
                                                           : QStringLiteral("UYAP Doküman Editörü (*.udf)");
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A title "İtiraz" exported as "docx" suggests "İtiraz.docx" in the documents folder.
    const QString onerilen = klasor + u'/' + disa_aktarma_adi(baslik->text(), tur_);
    const QString yol = kancalar::kayit_yeri_sec(this, QStringLiteral("Dışa aktar"), onerilen, suzgec);
    // An empty path means that no place was chosen, so the export ends without a message.
    if (yol.isEmpty())
        return;
    // A copy without citation marks: the page (with its marks, undo history and changed state)
    // stays as it is.
    std::unique_ptr<QTextDocument> kopya = yz::vurgusuz_kopya(sayfa->document());
    // The writers return an error text on failure and nothing on success, so an empty value below
    // means that the file was written.
    std::optional<QString> hata;
    if (tur_ == QLatin1String("pdf"))
        hata = pdf_yaz(*kopya, yol);
    else if (tur_ == QLatin1String("docx"))
        hata = word_yaz(*kopya, yol);
    else
        hata = udf_yaz(*kopya, yol);
    if (hata) {
        kancalar::uyari(this, QStringLiteral("Dışa aktar"), QStringLiteral("Dosya yazılamadı: ") + *hata);
        return;
    }
    QString mesaj = QStringLiteral("Kaydedildi:\n") + yol;
    if (tur_ == QLatin1String("udf"))
        mesaj += QStringLiteral("\n\nUYAP Doküman Editörü'nde açıp e-imzanla imzalayabilirsin. (Program imza atmaz.)");
    kancalar::bilgi(this, QStringLiteral("Dışa aktar"), mesaj);
    // Was it filed? Only a writing of a case file has deadlines to close.
    const std::optional<QString> d = secili_dosya_id();
    // A template is left out even when a case file is selected. Title and type are joined as the
    // text to match against the deadlines, for example "Bilirkişi raporuna itiraz Dilekçe".
    if (!sablon_kutusu->isChecked() && d)
        sure_kapatmayi_oner(this, *d, (baslik->text() + u' ' + tur->currentText()).trimmed());
}

// ---------------------------------------------------------------------------------------------
// Changed state, status line, closing

void YaziDuzenleyici::degisiklikleri_izle()
{
    // textEdited reports typing but not setText(), so the title needs no sessiz_ check; the type
    // box, the page and the template box also signal programmatic changes and do need it.
    connect(baslik, &QLineEdit::textEdited, this, &YaziDuzenleyici::degisti_yap);
    connect(tur, &QComboBox::currentIndexChanged, this, [this] {
        if (!sessiz_)
            degisti_yap();
    });
    connect(sayfa, &QTextEdit::textChanged, this, [this] {
        if (!sessiz_)
            degisti_yap();
    });
    connect(dosya_secici, &Secici::currentIndexChanged, this, &YaziDuzenleyici::dosya_secildi);
    // The case file's label becomes available when the list arrives, so the status line is written
    // again then.
    connect(dosya_secici, &DosyaSecici::yuklendi, this, &YaziDuzenleyici::durumu_yenile);
    connect(sablon_kutusu, &QCheckBox::toggled, this, [this](bool acik) {
        if (!sessiz_)
            sablon_degisti(acik);
    });
}

void YaziDuzenleyici::degisti_yap()
{
    degisti_ = true;
    // The flag stays true after the first change while the counter keeps growing, so two values
    // taken at different times tell whether something changed in between.
    ++degisiklik_sayaci_;
    durumu_yenile();
}

QString YaziDuzenleyici::dosya_etiketi() const
{
    // The list entry is cut at the first " · ": "2024/15 · Ankara" gives "2024/15".
    if (dosya_secici->currentIndex() > 0)
        return dosya_secici->currentText().section(QStringLiteral(" · "), 0, 0).trimmed();
    // The list has not arrived yet: the loaded case file names itself.
    if (dosya_) {
        // The first number entry with a non-blank `esas_no` wins; after that the file's own `no`
        // is tried, with "Dosya " in front. An empty string means that no name is known yet.
        for (const Kayit& n : kayit::liste(*dosya_, "numaralar"))
            if (const QString e = kayit::metin(n, "esas_no").trimmed(); !e.isEmpty())
                return e;
        const QString no = kayit::metin(*dosya_, "no").trimmed();
        if (!no.isEmpty())
            return QStringLiteral("Dosya ") + no;
    }
    return QString();
}

void YaziDuzenleyici::durumu_yenile()
{
    // A writing without an id does not exist on the server, so there is nothing to delete.
    sil_dugmesi->setVisible(yazi_id_.has_value());
    QString metin_;
    // Unsaved changes take precedence over the version number. A new, untouched writing has
    // neither, and the line stays empty.
    if (degisti_)
        metin_ = QStringLiteral("Kaydedilmedi");
    else if (surum_)
        metin_ = QStringLiteral("Kaydedildi · sürüm %1").arg(*surum_);
    const std::optional<QString> d = secili_dosya_id();
    if (d && !sablon_kutusu->isChecked()) {
        const QString etiket_ = dosya_etiketi();
        durum->setToolTip(QStringLiteral("Bu yazı %1 dosyasına bağlı; dosya kartında Yazılar'da görünür.").arg(etiket_));
        // The case file's name is added to a saved state alone, as in "Kaydedildi · sürüm 3 ·
        // 2024/15 dosyasında"; while the name is unknown, the shorter text above remains.
        if (!degisti_ && surum_ && !etiket_.isEmpty())
            metin_ = QStringLiteral("Kaydedildi · sürüm %1 · %2 dosyasında").arg(*surum_).arg(etiket_);
    } else {
        durum->setToolTip(
            QStringLiteral("Dosyaya bağlı değil (yukarıdan dosya seçersen o dosyanın Yazılar'ına eklenir)."));
    }
    durum->setText(metin_);
}

YaziDuzenleyici::Kapanis YaziDuzenleyici::kapatmayi_dene()
{
    // close() runs closeEvent() before it returns. A refusal can mean two things, and
    // kapanis_kaydi_, set during that same call, tells a save under way from a cancelled close.
    if (close())
        return Kapanis::kapandi;
    return kapanis_kaydi_ ? Kapanis::kaydediliyor : Kapanis::vazgecildi;
}

void YaziDuzenleyici::closeEvent(QCloseEvent* e)
{
    // Cleared at every attempt, so a save started by an earlier close is not mistaken for an
    // answer to this one.
    kapanis_kaydi_ = false;
    // The question is skipped when closing has been cleared by kapanabilir_, when nothing changed,
    // or when the page holds no text.
    if (kapanabilir_ || !degisti_ || sayfa->bos_mu()) {
        e->accept();
        // Sent on both paths that accept the close; the list of open editors removes the window on
        // this signal.
        emit kapaniyor();
        return;
    }
    switch (yazi_sorulari::kapanis_sor(this)) {
    case yazi_sorulari::KapanisCevabi::vazgec:
        e->ignore();
        return;
    case yazi_sorulari::KapanisCevabi::kaydet:
        // The window stays open while the save runs, because a failed save must not take the text
        // with it; kaydet(true) is what asks for the closing afterwards.
        e->ignore();
        kapanis_kaydi_ = true;
        kaydet(true);
        return;
    case yazi_sorulari::KapanisCevabi::kaydetme:
        // With the flag cleared, a further close event does not ask about the discarded changes
        // again.
        degisti_ = false;
        e->accept();
        emit kapaniyor();
        return;
    }
}

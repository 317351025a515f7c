#pragma once
// The design tokens: colours, spacings, corner radii, font families and type styles. Nothing but
// tables; stil turns them into fonts, colours and the style sheet.

#include <QHash>
#include <QString>

// Colour name → hex text, per theme id. There is one theme, "light".
using RenkTablosu = QHash<QString, QString>;
const QHash<QString, RenkTablosu>& RENK();
inline const QString VARSAYILAN_TEMA = QStringLiteral("light");

// Pixels. There are no spacing tokens 5 or 7.
const QHash<QString, int>& BOSLUK();
const QHash<QString, int>& YARICAP();

// Family lists in style-sheet form: display = "Fraunces", Georgia, serif; sans = "Inter", ….
const QHash<QString, QString>& AILE();

struct YaziStili
{
    QString aile;   // key of AILE
    int piksel;     // size at 100 %
    int agirlik;    // 400 normal, 500 medium
};
const QHash<QString, YaziStili>& YAZI();

/*
 * Supplies the look of the interface as constant lookup tables keyed by token name: colours per
 * theme, spacings, corner radii, font families and type styles. Each function hands out a
 * reference to its own table, so callers share one copy and must not expect to change it. The
 * tables are linked by text keys only: a type style names its family by a key of AILE, and the
 * compiler checks none of these names.
 */
#include "tema.h"

const QHash<QString, RenkTablosu>& RENK()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; C++ makes this first initialisation thread-safe.
    static const QHash<QString, RenkTablosu> t = {
        {QStringLiteral("light"),
         {
             {"surface", "#EFEBE4"},
             {"surface-side", "#E6E1D8"},
             {"surface-raised", "#FBFAF7"},
             {"surface-sunken", "#F1ECE4"},
             {"ink", "#1E1C1A"},
             {"ink-muted", "#77716A"},
             {"line", "#DDD7CC"},
             {"line-soft", "#E8E3DA"},
             {"brand", "#4E3A5E"},
             {"brand-hover", "#5B4470"},
             {"on-brand", "#FFFFFF"},
             {"hero", "#2A2630"},
             {"on-hero", "#F3EFF6"},
             {"takvim-bg", "#E4DDF0"},
             {"takvim-ink", "#44365E"},
             {"sure-bg", "#EBD3DA"},
             {"sure-ink", "#6E3346"},
             {"evrak-bg", "#D8E6DF"},
             {"evrak-ink", "#2F5446"},
             {"finans-bg", "#F1DCCB"},
             {"finans-ink", "#7A4527"},
             {"notr-bg", "#E6E1D8"},
             {"notr-ink", "#4A453F"},
             {"vurgu-dogrulanmadi", "#FCEFB4"},
             {"vurgu-karar-yok", "#F6C9C9"},
             {"vurgu-karar-var", "#CDEBD6"},
         }},
    };
    return t;
}

const QHash<QString, int>& BOSLUK()
{
    static const QHash<QString, int> t = {
        {"space-1", 4}, {"space-2", 8}, {"space-3", 12}, {"space-4", 16}, {"space-6", 24}, {"space-8", 32},
    };
    return t;
}

const QHash<QString, int>& YARICAP()
{
    static const QHash<QString, int> t = {
        {"radius-sm", 8}, {"radius-md", 12}, {"radius-lg", 16}, {"radius-pill", 999},
    };
    return t;
}

const QHash<QString, QString>& AILE()
{
    static const QHash<QString, QString> t = {
        {"display", QStringLiteral("\"Fraunces\", Georgia, serif")},
        {"sans", QStringLiteral("\"Inter\", \"Segoe UI\", sans-serif")},
    };
    return t;
}

const QHash<QString, YaziStili>& YAZI()
{
    // Family key, pixels, weight. For example "section" gives "display", 17 and 500, and AILE then
    // turns "display" into the Fraunces list.
    static const QHash<QString, YaziStili> t = {
        {"page-title", {"display", 24, 500}},
        {"hero-number", {"display", 30, 500}},
        {"section", {"display", 17, 500}},
        {"wordmark", {"display", 19, 500}},
        {"body", {"sans", 14, 400}},
        {"body-strong", {"sans", 14, 500}},
        {"caption", {"sans", 12, 400}},
        {"caption-strong", {"sans", 12, 500}},
    };
    return t;
}

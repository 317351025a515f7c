#pragma once
// A photo becomes a one-page PDF before upload, so every archived paper is a PDF.

#include <QByteArray>
#include <QString>
#include <optional>

// PDF bytes of a single A4 page (8 mm margins, 200 dpi) holding the picture scaled to fit, centred
// horizontally and flush with the top; landscape when the picture is wider than high. None when
// the picture cannot be loaded or the PDF cannot be written.
std::optional<QByteArray> fotografi_pdf_yap(const QString& dosya_yolu);

// True for names ending in .jpg, .jpeg or .png in any letter case.
bool fotograf_adi_mi(const QString& dosya_adi);

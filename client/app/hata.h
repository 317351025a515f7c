#pragma once
// The program's failure types. Failures travel as exceptions inside work functions and forms;
// callbacks receive the copyable value Hata, never a live exception.

#include "kayit.h"

#include <QString>
#include <exception>
#include <stdexcept>

// Every failed server call: an error code, the HTTP status (0 when no answer came or the client
// raised it itself) and the other members of the server's error detail.
class ApiHatasi : public std::runtime_error
{
public:
    explicit ApiHatasi(const QString& kod, int durum = 0, Kayit ek = Kayit::object())
        : std::runtime_error(kod.toStdString()), kod(kod), durum(durum), ek(std::move(ek)) {}
    QString kod;
    int durum = 0;
    Kayit ek;
};

// A form's validation failure; the message is a complete Turkish sentence shown as it is.
class DogrulamaHatasi : public std::runtime_error
{
public:
    explicit DogrulamaHatasi(const QString& cumle)
        : std::runtime_error(cumle.toStdString()), cumle(cumle) {}
    QString cumle;
};

// A failure as a value, safe to copy across threads.
struct Hata
{
    enum class Tur { Api, Dogrulama, Diger };
    Tur tur = Tur::Diger;
    QString kod;      // Api: the error code
    int durum = 0;    // Api: HTTP status
    Kayit ek = Kayit::object();
    QString mesaj;    // Dogrulama: the sentence; Diger: the technical description (never shown)

    bool api_mi() const { return tur == Tur::Api; }

    static Hata api(const ApiHatasi& h) { return {Tur::Api, h.kod, h.durum, h.ek, {}}; }
    static Hata dogrulama(const QString& cumle) { return {Tur::Dogrulama, {}, 0, Kayit::object(), cumle}; }
    static Hata diger(const QString& aciklama) { return {Tur::Diger, {}, 0, Kayit::object(), aciklama}; }

    // Turns the exception currently being handled (or the given one) into a value.
    static Hata yakala(std::exception_ptr p = std::current_exception());
};

// The text a screen shows for a failure: the code's message for an API error, the sentence for a
// validation error, the message of "sunucu_hatasi" for anything else.
QString gosterilecek_metin(const Hata& h);

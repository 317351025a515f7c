#pragma once
// Error codes and the Turkish sentences users read. The server answers with codes only.

#include <QString>
#include <utility>
#include <vector>

struct HataMetni
{
    const char* kod;
    const char* mesaj; // UTF-8
};

// Every known code with its message, in the order of the table.
const std::vector<HataMetni>& METINLER();

// The message for a code; an unknown code gives the message of "sunucu_hatasi".
QString metin(const QString& kod);
// True when the table knows the code.
bool metin_var(const QString& kod);

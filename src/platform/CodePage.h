#pragma once
// Files and messages are bytes in the station's code page (windows-1252 unless set),
// converted explicitly; never the process locale.
#include <QByteArray>
#include <QString>

namespace rux::platform {

// The station code page, by name ("windows-1252", "windows-1250", ...).
void SetCodePage(const QString& name);
QString CodePage();

// Code page of a Windows character-set number (0/1 ANSI -> 1252, 238 -> 1250, 204 -> 1251,
// 161 -> 1253, 128 -> Shift-JIS/CP932, 134 -> GBK, ...). Unknown numbers give windows-1252.
QString CodePageOfCharset(int charset);

QString FromAnsi(const QByteArray& bytes);
QByteArray ToAnsi(const QString& text);
QString FromCodePage(const QByteArray& bytes, const QString& codePage);
QByteArray ToCodePage(const QString& text, const QString& codePage);

// True when the byte starts a two-byte character in the code page (CP932, GBK, Big5,
// windows-949); always false in the single-byte code pages.
bool IsLeadByte(char byte, const QString& codePage);

} // namespace rux::platform

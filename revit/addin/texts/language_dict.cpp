/*
 * Turns the bytes of one dictionary file into a code, a name and a map of texts. Read decodes and
 * splits the whole file, takes the first line off, and hands the rest to addEntry.
 */
#include "revit/addin/texts/language_dict.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>

#include "platform/base/files.h"

namespace VantelPlugins::LocaleUtils {
namespace {

QStringList decodeLines(const std::string& bytes) {
  const QByteArray data = QByteArray::fromStdString(bytes);
  const QTextCodec* codec = QTextCodec::codecForUtfText(data, QTextCodec::codecForName("UTF-8"));
  // The pair \r\n comes first in the pattern, or it would yield an extra empty line.
  return codec->toUnicode(data).split(QRegularExpression("\r\n|\r|\n"));
}

// Two neighbouring white-space characters have an empty word between them.
QStringList splitWords(const QString& line) {
  const QRegularExpression space("\\s", QRegularExpression::UseUnicodePropertiesOption);
  return line.trimmed().split(space);
}

void addEntry(LanguageDict::Entries& entries, const QString& line) {
  static const QRegularExpression kSeparator("[ \t]");
  const int keyEnd = line.indexOf(kSeparator);
  if (keyEnd < 0) return;
  // For "A  B c" keyEnd is 1: the key is "A", and trimming the rest gives "B c".
  entries.emplace(line.left(keyEnd).trimmed().toStdString(),
                  line.mid(keyEnd).trimmed().toStdString());
}

}  // namespace

bool LanguageDict::Read(const std::string& path) {
  const std::optional<std::string> bytes = platform::readFile(path);
  if (!bytes) return false;

  QStringList lines = decodeLines(*bytes);
  // Splitting yields at least one line even for an empty file, so takeFirst has something to take.
  if (const QStringList words = splitWords(lines.takeFirst()); words.size() >= 2) {
    code_ = words[0].toStdString();
    name_ = words[1].toStdString();
  }
  for (const QString& line : lines) addEntry(dict_, line.trimmed());
  return true;
}

}  // namespace VantelPlugins::LocaleUtils

#pragma once
// The text of each page of a PDF file, as pdftotext (poppler-utils) reads it
// back; empty when the file cannot be read. Tests that print to a PDF file
// check what was printed with it (skip when pdftotextMissing()).

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tavo::test {

inline bool pdftotextMissing() { return QStandardPaths::findExecutable("pdftotext").isEmpty(); }

inline QStringList pdfPages(const QString& file) {
  QProcess p;
  p.start("pdftotext", {"-layout", file, "-"});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

}  // namespace tavo::test

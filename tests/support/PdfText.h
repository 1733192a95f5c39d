// SPDX-License-Identifier: Apache-2.0
#pragma once
// The text of each page of a PDF file, as pdftotext (poppler-utils) reads it
// back; empty when the file cannot be read. Tests that print to a PDF file
// check what was printed with it (skip when pdftotextMissing()).

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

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

// Each page's size and the words on it with their boxes, in points, as
// pdftotext -bbox reads them back; empty when the file cannot be read.
struct PdfWord {
  QString text;
  double xMin, yMin, xMax, yMax;
};
struct PdfPage {
  double width, height;
  std::vector<PdfWord> words;
};

inline std::vector<PdfPage> pdfWordPages(const QString& file) {
  QProcess p;
  p.start("pdftotext", {"-bbox", file, "-"});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  std::vector<PdfPage> pages;
  QXmlStreamReader xml(p.readAllStandardOutput());
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == u"page") {
      pages.push_back({a.value("width").toDouble(), a.value("height").toDouble(), {}});
    } else if (xml.name() == u"word" && !pages.empty()) {
      PdfWord word{{}, a.value("xMin").toDouble(), a.value("yMin").toDouble(), a.value("xMax").toDouble(),
                   a.value("yMax").toDouble()};
      word.text = xml.readElementText();
      pages.back().words.push_back(word);
    }
  }
  return pages;
}

}  // namespace tavo::test

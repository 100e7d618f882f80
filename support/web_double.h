// A stand-in for the web service: an HTTP server on 127.0.0.1 with a random port, running on its own
// thread, that answers scripted replies, serves files for downloads and records every request.
// A path with nothing scripted gets 404. Stopping (in the destructor) is quick even while a reply is
// being delayed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morva::test {

class WebDouble {
 public:
  struct Request {
    std::string method;
    std::string path;    // decoded, e.g. "/updateinfo.asp"
    std::string target;  // as sent, e.g. "/lession_info.asp?usr=%E6%9E%97"
    QList<QPair<QString, QString>> query;  // decoded parameters of the target
    QList<QPair<QString, QString>> form;   // decoded fields of a url-encoded body
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    QString Query(const QString& name) const;  // the first value of that name; empty when absent
    QString Form(const QString& name) const;
    std::string Header(const std::string& lowerCaseName) const;
  };

  WebDouble();
  ~WebDouble();
  WebDouble(const WebDouble&) = delete;
  WebDouble& operator=(const WebDouble&) = delete;

  QString BaseUrl() const;  // "http://127.0.0.1:<port>/"

  // Every request of `path` ("/x" or "x") gets this body and status, after delayMs.
  void Reply(const std::string& path, std::string body, int status = 200, int delayMs = 0);
  // `path` serves `content` with its length announced; with chunkDelayMs it arrives in 64 KiB pieces
  // with that pause between them, so a download takes a while and reports progress.
  void ServeFile(const std::string& path, QByteArray content, int chunkDelayMs = 0);
  // `path` serves `content` with its length announced: its first 64 KiB piece at once, the rest after
  // Release(), so a test sees a download part-way however busy the machine is.
  void ServeFileHeld(const std::string& path, QByteArray content);
  // `path` serves `content` with its length announced, one byte at a time with byteDelayMs between them.
  void Trickle(const std::string& path, QByteArray content, int byteDelayMs);

  // `path` accepts the request and never answers (until the double stops).
  void Hang(const std::string& path);
  // `path` keeps each request waiting until Release(), then answers `body`; a request that still
  // waits when the double stops gets 503.
  void Hold(const std::string& path, std::string body);
  // Lets the held requests answer, and those that come later at once.
  void Release();
  // `path` announces the length of `content`, sends its first cutAt bytes and closes the connection.
  void ServeCut(const std::string& path, QByteArray content, qsizetype cutAt);
  // `path` answers 200 with a body that never ends and no announced length.
  void Flood(const std::string& path);

  std::vector<Request> Requests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Decodes "a=1&b=%E6%9E%97+x" ("+" is a space) into its pairs.
QList<QPair<QString, QString>> DecodeFormText(const std::string& text);

}  // namespace morva::test

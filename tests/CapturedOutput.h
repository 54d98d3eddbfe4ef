#pragma once

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

// Captures what the code under test writes to standard output and standard error while
// the object lives, at the file-descriptor level so that C stdio output is caught too.
class CapturedOutput {
public:
    CapturedOutput() : out(redirect(stdout, outFile)), err(redirect(stderr, errFile)) {}
    ~CapturedOutput() { finish(); }

    QByteArray standardOutput() {
        finish();
        return outText;
    }
    QByteArray standardError() {
        finish();
        return errText;
    }

private:
    struct Saved {
        std::FILE* stream;
        int fd;
    };

    static Saved redirect(std::FILE* stream, QTemporaryFile& file) {
        std::fflush(stream);
        if (!file.open())
            qFatal("CapturedOutput: cannot open a temporary file: %s",
                   qPrintable(file.errorString()));
        Saved saved{stream, ::dup(::fileno(stream))};
        ::dup2(file.handle(), ::fileno(stream));
        return saved;
    }

    static QByteArray restore(Saved& saved, QTemporaryFile& file) {
        std::fflush(saved.stream);
        ::dup2(saved.fd, ::fileno(saved.stream));
        ::close(saved.fd);
        file.seek(0);
        return file.readAll();
    }

    void finish() {
        if (done)
            return;
        done = true;
        outText = restore(out, outFile);
        errText = restore(err, errFile);
    }

    QTemporaryFile outFile;
    QTemporaryFile errFile;
    Saved out;
    Saved err;
    bool done = false;
    QByteArray outText;
    QByteArray errText;
};

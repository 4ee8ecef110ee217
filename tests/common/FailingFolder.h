#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace precifix::test {

// A folder whose writes start failing on demand, the way a real disk fails:
// filled up (a 64 KB tmpfs mounted on it, which takes root), or past the
// largest file the process may write (RLIMIT_FSIZE, for anyone). Either way
// a write fails after it has begun, not at the open. The size limit holds
// for every file of the process, an embedded database's too: use none
// between fail() and recover().
class FailingFolder {
public:
    enum class Way { FullDisk, SizeLimit };

    // Whether this process can make a folder fail that way: a tmpfs takes
    // root, and a system that lets root mount.
    static bool Possible(Way way) {
        if (way == Way::SizeLimit) return true;
        static const bool canMount = [] {
            if (::geteuid() != 0) return false;
            QTemporaryDir probe;
            const QByteArray at = QFile::encodeName(probe.path());
            if (::mount("tmpfs", at.constData(), "tmpfs", 0, "size=64k") != 0) return false;
            ::umount2(at.constData(), MNT_DETACH);
            return true;
        }();
        return canMount;
    }

    explicit FailingFolder(Way way) : way_(way) {
        if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
        if (way_ == Way::FullDisk) {
            if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                        "size=64k") != 0)
                throw std::runtime_error("cannot mount a tmpfs: " +
                                         std::string(std::strerror(errno)));
            mounted_ = true;
        }
    }
    ~FailingFolder() {
        restoreLimit();
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    FailingFolder(const FailingFolder&) = delete;
    FailingFolder& operator=(const FailingFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString path(const QString& file) const { return QDir(dir_.path()).filePath(file); }

    // Writes a file while there is still room.
    void put(const QString& file, const QByteArray& bytes) const {
        QFile f(path(file));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
            !f.flush())
            throw std::runtime_error("cannot write " + file.toStdString());
    }

    // From here every write that makes a file longer than a few bytes fails.
    void fail() {
        if (way_ == Way::FullDisk) {
            const QByteArray filler = QFile::encodeName(path(".enchimento"));
            const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) throw std::runtime_error("cannot fill the disk");
            const QByteArray block(4096, 'x');
            while (::write(fd, block.constData(), std::size_t(block.size())) > 0) {
            }
            for (char c = 'x'; ::write(fd, &c, 1) > 0;) {
            }
            ::close(fd);
            return;
        }
        // The signal would end the process; the write is to fail instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        oldLimit_ = limit;
        limit.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

    // Writes work again: the filler goes, the limit is lifted.
    void recover() {
        QFile::remove(path(".enchimento"));
        restoreLimit();
    }

    // The strongest way this process can use.
    static Way Strongest() { return Possible(Way::FullDisk) ? Way::FullDisk : Way::SizeLimit; }

    // The names of the folder's files other than the filler, for "nothing
    // was left behind".
    std::string files() const {
        QStringList names = QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll(".enchimento");
        return names.join(' ').toStdString();
    }

private:
    void restoreLimit() {
        if (!oldLimit_) return;
        ::setrlimit(RLIMIT_FSIZE, &*oldLimit_);
        std::signal(SIGXFSZ, oldHandler_);
        oldLimit_.reset();
    }

    Way way_;
    QTemporaryDir dir_;
    bool mounted_ = false;
    std::optional<rlimit> oldLimit_;
    void (*oldHandler_)(int) = SIG_DFL;
};

inline void PrintTo(FailingFolder::Way way, std::ostream* os) {
    *os << (way == FailingFolder::Way::FullDisk ? "a full disk" : "a file size limit");
}

// The test name of a way.
inline std::string WayName(const testing::TestParamInfo<FailingFolder::Way>& p) {
    return p.param == FailingFolder::Way::FullDisk ? "FullDisk" : "SizeLimit";
}

// What the code under test writes to standard error meanwhile (a few KB at
// most), through a pipe: a file would be held to the size limit too.
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        if (::pipe(pipe_) != 0) throw std::runtime_error("no pipe");
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(pipe_[1], 2);
        ::close(pipe_[1]);
    }
    ~StandardErrorCapture() {
        restore();
        ::close(pipe_[0]);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    QString take() {
        restore();
        QByteArray text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        return QString::fromUtf8(text);
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);  // the pipe's last writer goes: the reader sees its end
        ::close(saved_);
        saved_ = -1;
    }

    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

}  // namespace precifix::test

#include "recording/FolderListing.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString unreadable = u"Some items could not be read"_s;
const QString unavailable = u"Folder unavailable or permission denied"_s;
const QString tooMany = u"20,000-item scan limit reached; choose a smaller folder"_s;

// Folders that applications treat as one document: listed, never entered.
bool isPackage(std::string_view name)
{
    static constexpr std::string_view extensions[] = {".app", ".bundle", ".fcpbundle", ".framework", ".imovielibrary",
                                                      ".lrlibrary", ".photoslibrary", ".plugin", ".pkg"};
    for (std::string_view extension : extensions) {
        if (name.size() > extension.size() && name.ends_with(extension))
            return true;
    }
    return false;
}

struct DirCloser
{
    void operator()(DIR *dir) const { ::closedir(dir); }
};

class Walk
{
public:
    Walk(int limit, FolderListing &listing) : m_limit(limit), m_listing(listing) {}

    // Returns false once the entry limit stops the walk.
    bool folder(int dirFd, const QByteArray &path)
    {
        std::unique_ptr<DIR, DirCloser> dir(::fdopendir(dirFd));
        if (!dir) {
            ::close(dirFd);
            m_listing.warning = unreadable;
            return true;
        }
        while (dirent *entry = ::readdir(dir.get())) {
            const std::string_view name(entry->d_name);
            if (name.starts_with('.'))
                continue; // hidden, and the "." and ".." links
            if (m_count == m_limit) {
                m_listing.warning = tooMany;
                return false;
            }
            ++m_count;
            const QByteArray entryPath = path + '/' + entry->d_name;
            struct stat status {};
            if (::fstatat(::dirfd(dir.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                m_listing.warning = unreadable;
                continue;
            }
            if (S_ISREG(status.st_mode)) {
                const qint64 ms = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
                m_listing.files.insert(QFile::decodeName(entryPath), QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
            } else if (S_ISDIR(status.st_mode) && !isPackage(name)) {
                const int child = ::openat(::dirfd(dir.get()), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
                if (child < 0) {
                    m_listing.warning = unreadable;
                    continue;
                }
                if (!folder(child, entryPath))
                    return false;
            }
        }
        return true;
    }

private:
    int m_limit;
    int m_count = 0;
    FolderListing &m_listing;
};

} // namespace

FolderListing FolderListing::of(const QString &root, int limit)
{
    FolderListing listing;
    const QByteArray path = QFile::encodeName(root);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        listing.warning = unavailable;
        return listing;
    }
    Walk(limit, listing).folder(fd, path.endsWith('/') && path.size() > 1 ? path.chopped(1) : path);
    return listing;
}

FolderScan FolderScan::of(const QString &root, const std::optional<QHash<QString, QDateTime>> &previous)
{
    FolderScan scan{FolderListing::of(root), std::nullopt};
    if (previous && scan.listing.warning.isEmpty())
        scan.events = FileEvents::between(*previous, scan.listing.files);
    return scan;
}

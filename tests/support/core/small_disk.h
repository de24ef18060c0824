#pragma once
// A small memory-backed file system mounted on a folder of the test's, for saves that meet a
// full disk or a read-only one. Mounting needs root (as the tests run in CI); ok() says whether it
// worked, and the test skips without it. Unmounted however the test ends.
#include <sys/mount.h>

#include <QByteArray>
#include <QString>

namespace burgolan::testing {

class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes) : folder_(folder.toLocal8Bit())
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            umount2(folder_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return mounted_; }

    bool makeReadOnly()
    {
        return mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
            == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

} // namespace burgolan::testing

// Document containers: the bytes are read as a container and every entry is decompressed (and
// decrypted with a fixed password). A container is either read or refused with a user error.
#include "files/VnContainerEntry.h"
#include "files/VnContainerReader.h"

#include "base/VnException.h"

#include "VnFuzzInput.h"

#include <QBuffer>
#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer device;
    device.setData(FuzzBytes(data, size));
    device.open(QIODevice::ReadOnly);
    try {
        VnContainerReader container(&device);
        container.Fingerprint();
        for (const QString& name : container.EntryNames()) {
            VnContainerEntry* entry = container.FindEntry(name);
            if (!entry)
                continue;
            try {
                QBuffer sink;
                sink.open(QIODevice::WriteOnly);
                if (entry->encryption != 0)
                    entry->VerifyPassword(FuzzContainerPassword());
                entry->Data(FuzzContainerPassword());
                entry->DecompressTo(&sink, FuzzContainerPassword());
            } catch (const VnUserException&) {
            }
        }
    } catch (const VnUserException&) {
    }
    return 0;
}

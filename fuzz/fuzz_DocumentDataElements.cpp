// The document's exchange-rate settings and imported grids read from outside bytes. The first
// byte chooses the reader: the settings element of undo or single-file XML, the grid collection
// element in the address form, the view part's settings element in XML or binary form, or the
// view part's grid collection in XML or binary form; the rest is the input (UTF-8 text for the
// XML readers). Any input either reads or raises the readers' exceptions.
#include "base/VnException.h"
#include "grids/VnImportedGridCollection.h"
#include "model/VnModel.h"
#include "storage/VnBinInputStorage.h"
#include "storage/VnBinRecordReader.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnXmlInputStorage.h"
#include "undo/VnUndoManager.h"
#include "undo/VnXmlContentHandler.h"
#include "units/VnExchangeRateData.h"

#include "VnFuzzInput.h"
#include "VnKernel/grids/VnImportedGridTestSupport.h"
#include "VnKernel/units/VnExchangeRateTestSupport.h"

#include <QBuffer>
#include <QXmlStreamReader>

namespace {

// Hands the one element it expects to a given reader.
class FuzzElementRoot : public VnRootDeserializer
{
public:
    FuzzElementRoot(VnUndoManager& manager, const QString& tag, VnDeserializer* reader)
        : VnRootDeserializer(manager, VnDeserializeContext::NewestVersion), mTag(tag), mReader(reader)
    {
    }
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override
    {
        if (tag == mTag)
            return mReader;
        return VnRootDeserializer::CreateElement(tag, context, attributes);
    }

private:
    QString mTag;
    VnDeserializer* mReader;
};

class FuzzDocument : public VnImportedGridCollection::Owner
{
public:
    explicit FuzzDocument(VnModel* model) : mModel(model) {}
    VnModel* Model() const override { return mModel; }
    QString FilePath() const override { return QString(); }
    QString ReadingFilePath() const override { return QString(); }
    void ProgressStep() override {}

private:
    VnModel* mModel;
};

void LoadSettings(VnInputStorage& storage, VnExchangeRateData& data)
{
    for (VnInputStorage::Token token = storage.CurrentToken(); token != VnInputStorage::EndDocument;
         token = storage.ReadToken())
        if (token == VnInputStorage::BeginElement && storage.CurrentElementId() == VnExchangeRateData::SettingsElementId)
            data.Load(storage);
}

void LoadGrids(VnInputStorage& storage, VnImportedGridCollection& grids)
{
    for (VnInputStorage::Token token = storage.CurrentToken(); token != VnInputStorage::EndDocument;
         token = storage.ReadToken())
        if (token == VnInputStorage::BeginElement && storage.CurrentElementId() == VnImportedGridCollection::ModelsElementId)
            grids.Load(storage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int selector = data[0] % 6;
    QByteArray bytes = FuzzBytes(data + 1, size - 1);
    VnExchangeRateData settings;
    try {
        if (selector == 0) {
            VnUndoManager manager(static_cast<VnModel*>(nullptr));
            FuzzElementRoot root(manager, settings.Tag(), &settings);
            ParseXmlText(&root, QString::fromUtf8(bytes));
        } else if (selector == 1) {
            VnModel model;
            FuzzDocument document(&model);
            VnImportedGridCollection grids(&document);
            VnUndoManager manager(static_cast<VnModel*>(nullptr));
            FuzzElementRoot root(manager, grids.Tag(), &grids);
            ParseXmlText(&root, QString::fromUtf8(bytes));
        } else if (selector == 2) {
            QXmlStreamReader reader(bytes);
            VnObjectIdTable objects;
            QStringList warnings;
            VnXmlInputStorage storage(ExchangeRateViewTags(), reader, objects, nullptr, nullptr, warnings, 135);
            LoadSettings(storage, settings);
        } else if (selector == 3) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            VnBinRecordReader reader(&buffer);
            VnObjectIdTable objects;
            QStringList warnings;
            VnBinInputStorage storage(ExchangeRateViewTags(), reader, objects, nullptr, nullptr, warnings, 135);
            LoadSettings(storage, settings);
        } else {
            VnModel model;
            FuzzDocument document(&model);
            VnImportedGridCollection grids(&document);
            VnObjectIdTable objects;
            QStringList warnings;
            if (selector == 4) {
                QXmlStreamReader reader(bytes);
                VnXmlInputStorage storage(ImportedGridViewTags(), reader, objects, nullptr, nullptr, warnings, 135);
                LoadGrids(storage, grids);
            } else {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                VnBinRecordReader reader(&buffer);
                VnBinInputStorage storage(ImportedGridViewTags(), reader, objects, nullptr, nullptr, warnings, 135);
                LoadGrids(storage, grids);
            }
        }
    } catch (const VnUserException&) {
    } catch (const VnSystemException&) {
    }
    return 0;
}

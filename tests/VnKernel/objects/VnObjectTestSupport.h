#pragma once

#include "VnNamedObject.h"
#include "model/VnModel.h"

#include <QString>
#include <QStringList>

// A named object of any kind, linked into its model's kind list as the derived classes do.
class TestObject : public VnNamedObject
{
public:
    TestObject(VnModel* model, int kind, uint32_t flags = 0, int32_t predefinedId = -1, uint32_t objectId = 0)
        : VnNamedObject(model, flags, predefinedId, objectId), mKind(kind)
    {
        // Probes and temporary objects only enter their kind list.
        if (kind == ProbeKind || kind == TemporaryKind) {
            if (model)
                model->LinkObjectByKind(this);
        } else if (kind >= 0 && kind < KindCount) {
            WhenCreated();
        }
    }
    ~TestObject() override { WhenDestroyed(); }

    TestObject(VnModel* model, int kind, VnNamedObject* parent, const QString& name)
        : TestObject(model, kind)
    {
        SetParent(parent);
        SetName(QStringLiteral("en"), name);
    }

    int Kind() const override { return mKind; }

private:
    int mKind;
};

// A sink that writes what it hears into a shared log as "<name>:<notification>".
class LoggingSink : public VnNamedObjectSink
{
public:
    LoggingSink(VnNamedObject* object, QStringList* log, const QString& name)
        : VnNamedObjectSink(object), mLog(log), mName(name)
    {
    }

    void ObjectDestroyed() override
    {
        Record(QStringLiteral("destroyed"));
        Detach();
    }
    void NameChanged(bool inherited) override
    {
        Record(inherited ? QStringLiteral("name(inherited)") : QStringLiteral("name"));
    }
    void AncestorNameChanged() override { Record(QStringLiteral("ancestorName")); }
    void ParentChanged(VnNamedObject* previous) override
    {
        Record(QStringLiteral("parent from ") + (previous ? previous->DebugName() : QStringLiteral("none")));
    }
    void AncestorParentChanged() override { Record(QStringLiteral("ancestorParent")); }
    void StructureChanged() override { Record(QStringLiteral("structure")); }

    const QString& Name() const { return mName; }

protected:
    void Record(const QString& what)
    {
        if (mLog)
            mLog->append(mName + QLatin1Char(':') + what);
    }

private:
    QStringList* mLog;
    QString mName;
};

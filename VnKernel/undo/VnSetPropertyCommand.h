#pragma once

#include "undo/VnParentUndoUnit.h"
#include "vnserializable.h"

#include <QDomDocument>
#include <QString>

class VnSerializable;

// Sets properties of a target and of its members from property XML: a document rooted at
// "_SetProp" whose attributes are properties of the target and whose child elements are
// members (tag and "_ID") with their own properties; every value a hex text. Executing it
// first writes the current values of exactly those properties as the inverse command.
class VnSetPropertyCommand : public VnParentUndoUnit
{
public:
    // modelProperty: the change is a change of the model (see IsModelProperty).
    VnSetPropertyCommand(bool modelProperty, VnSerializable* target, const QString& xml);

    void Do(VnUndoManager& manager) override;
    // Not supported: raises VnSystemException.
    VnParentUndoUnit* CreateOpposite() override;

    const QString& Xml() const { return mXml; }
    VnSerializable* Target() const { return mTarget; }

    // The property XML with the current values of the properties and members the xml names.
    static QString InverseXml(VnSerializable* target, const QString& xml);

    // 1 while a set-property command runs (or stored defaults are applied), else 0.
    static int PropertyDefaultsFlag() { return sPropertyDefaultsFlag; }
    static int SetPropertyDefaultsFlag(int flag);

private:
    bool mModelProperty;
    VnSerializable* mTarget;
    QString mXml;

    static inline int sPropertyDefaultsFlag = 0;
};

// The root of a set-property pass: the "_SetProp" element stands for the target.
class VnSetPropertyRootDeserializer : public VnRootDeserializer
{
public:
    VnSetPropertyRootDeserializer(VnUndoManager& manager, VnSerializable* target);
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;

private:
    VnSerializable* mTarget;
};

// A document with the root element "_SetProp".
QDomDocument NewSetPropDocument();
void ResetSetPropDocument(QDomDocument& document);
// Sets the attribute that a path "Tag#id.Tag.Name" names, creating the member elements on the way.
void SetDomPathAttribute(QDomDocument& document, const QString& path, const QString& value);

#pragma once

#include <QString>

class QObject;

// The properties of `component` as text, sorted by name: in XML one element
// per property (named after it, with its type name in the "type" attribute
// and its escaped value as content), otherwise "name=value" joined by commas.
// Object properties are dumped in turn while `depth` lasts ("..." after it);
// nullptr gives "Nil Object".
QString ComponentPropsToText(const QObject *component, bool xml, int depth);

// `name` made a valid XML element name (other characters become "_").
QString XmlElementName(const QString &name);

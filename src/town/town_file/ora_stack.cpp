#include "town/town_file/ora_stack.h"

#include "town/town_file/described_fields.h"
#include "town/town_file/layer_json.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

QString attribute(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

QByteArray stackXml(const LayerStack& stack, int pixelsPerInch)
{
    QString xml = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n"
                                 "<image version=\"0.0.3\" w=\"%1\" h=\"%2\" xres=\"%3\" yres=\"%3\">\n"
                                 " <stack>\n")
                      .arg(stack.canvas.width())
                      .arg(stack.canvas.height())
                      .arg(pixelsPerInch);
    for (const StackLayer& layer : stack.layers)
        xml += QStringLiteral("  <layer name=\"%1\" src=\"%2\" x=\"%3\" y=\"%4\" opacity=\"%5\" visibility=\"%6\""
                              " composite-op=\"svg:src-over\"/>\n")
                   .arg(attribute(layer.name), attribute(layer.src))
                   .arg(layer.offset.x())
                   .arg(layer.offset.y())
                   .arg(layer.opacity == 1.0 ? QStringLiteral("1.0") : QString::number(layer.opacity, 'g', 4),
                        layer.visible ? QStringLiteral("visible") : QStringLiteral("hidden"));
    xml += QStringLiteral(" </stack>\n</image>\n");
    return xml.toUtf8();
}

bool isPlainMemberName(const QString& name)
{
    if (name.isEmpty() || name.size() > described::kMaxMemberNameLength || name.startsWith(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
    for (const QStringView part : QStringView(name).split(QLatin1Char('/')))
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    return true;
}

std::optional<LayerStack> readStackXml(const QByteArray& xml, QString& error)
{
    if (xml.size() > kMaxStackXmlBytes) {
        error = QStringLiteral("its stack.xml is larger than any layer stack needs");
        return std::nullopt;
    }
    QXmlStreamReader reader(xml);
    LayerStack stack;
    std::vector<QString> groups; // the names of the stacks the reader is in; the outermost unnamed
    bool inImage = false;
    int elements = 0;
    const auto number = [](const QXmlStreamAttributes& attributes, const char* name, bool& ok) {
        const QStringView text = attributes.value(QLatin1String(name));
        if (text.isEmpty())
            return 0;
        return text.toInt(&ok);
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
            error = QStringLiteral("its stack.xml declares entities");
            return std::nullopt;
        }
        if (token == QXmlStreamReader::EndElement && reader.name() == u"stack" && !groups.empty()) {
            groups.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++elements > kMaxStackLayers + kMaxStackDepth + 1) {
            error = QStringLiteral("its stack.xml lists more than %1 layers").arg(kMaxStackLayers);
            return std::nullopt;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        const QStringView name = reader.name();
        if (!inImage) {
            if (name != u"image") {
                error = QStringLiteral("its stack.xml does not begin with an image");
                return std::nullopt;
            }
            bool ok = true;
            stack.canvas = QSize(number(attributes, "w", ok), number(attributes, "h", ok));
            if (!ok || stack.canvas.width() < 1 || stack.canvas.height() < 1 || stack.canvas.width() > described::kMaxTownSide
                || stack.canvas.height() > described::kMaxTownSide) {
                error = QStringLiteral("its stack.xml gives the picture a size it cannot have");
                return std::nullopt;
            }
            inImage = true;
        } else if (name == u"stack") {
            if (int(groups.size()) >= kMaxStackDepth) {
                error = QStringLiteral("its stack.xml nests stacks more than %1 deep").arg(kMaxStackDepth);
                return std::nullopt;
            }
            groups.push_back(attributes.value(QLatin1String("name")).toString());
        } else if (name == u"layer") {
            StackLayer layer;
            QStringList path;
            // The outermost stack is the image's own: its name is not part of the layers'.
            for (std::size_t k = 1; k < groups.size(); ++k)
                path << (groups[k].isEmpty() ? QStringLiteral("Group") : groups[k]);
            const QString own = attributes.value(QLatin1String("name")).toString();
            path << (own.isEmpty() ? QStringLiteral("Layer") : own);
            layer.name = path.join(QLatin1Char('/')).left(kMaxLayerNameLength);
            layer.src = attributes.value(QLatin1String("src")).toString();
            if (!isPlainMemberName(layer.src)) {
                error = QStringLiteral("its stack.xml names a layer picture outside the file");
                return std::nullopt;
            }
            bool ok = true;
            layer.offset = QPoint(number(attributes, "x", ok), number(attributes, "y", ok));
            if (!ok || std::abs(layer.offset.x()) > described::kMaxTownSide || std::abs(layer.offset.y()) > described::kMaxTownSide) {
                error = QStringLiteral("its stack.xml places a layer where none can be");
                return std::nullopt;
            }
            const QStringView opacity = attributes.value(QLatin1String("opacity"));
            if (!opacity.isEmpty()) {
                layer.opacity = opacity.toDouble(&ok);
                if (!ok || !std::isfinite(layer.opacity))
                    layer.opacity = 1.0;
                layer.opacity = std::clamp(layer.opacity, 0.0, 1.0);
            }
            layer.visible = attributes.value(QLatin1String("visibility")) != u"hidden";
            layer.compositeOp = attributes.value(QLatin1String("composite-op")).toString().left(described::kMaxMemberNameLength);
            stack.layers.push_back(std::move(layer));
        }
    }
    if (reader.hasError() || !inImage) {
        error = QStringLiteral("its stack.xml cannot be read: %1").arg(reader.hasError() ? reader.errorString() : QStringLiteral("no image"));
        return std::nullopt;
    }
    return stack;
}

} // namespace burgolan

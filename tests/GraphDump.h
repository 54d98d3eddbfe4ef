/*
 * Turns a render graph into plain text: a line for the graph itself, then a line per pass in graph
 * order, its fields parted by '|'. The fields carry no names, so position alone identifies them,
 * and both sides of a comparison have to come from describeGraph.
 */
#pragma once

#include <loomcast/VulkanRenderGraph.h>

#include <QString>
#include <QStringList>

// Every field of a graph that the manifest carries, as text, one line per pass, so that a
// graph rebuilt from the header can be compared with the one the generator compiled. Kept
// C++17 so that the manifest reader (manifest-reader/) can use it.
inline QString describeGraph(const VulkanRenderGraph& graph) {
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    // Nine significant digits tell any two different floats apart: 0.1f prints as 0.100000001,
    // while 1.0 prints as 1.
    const auto number = [](double value) { return QString::number(value, 'g', 9); };
    QStringList lines;
    lines << QStringLiteral("graph %1 feedback=%2 hdr=%3")
                 .arg(graph.presetQrcPath)
                 .arg(graph.feedbackPassIndex)
                 .arg(flag(graph.finalRealPassRespondsToHdr));
    for (const VulkanRenderGraph::Pass& pass : graph.passes) {
        // Order is kept, so the same inputs in another order count as a difference; indices -2 and
        // 0 give "-2,0".
        QStringList inputs;
        for (const VulkanRenderGraph::ResourceRef& input : pass.sampledInputs)
            inputs << QString::number(input.index);
        QStringList params;
        for (const VulkanRenderGraph::PushConstantParam& param : pass.params)
            params << QStringLiteral("%1@%2").arg(param.id).arg(param.floatOffset);
        // The join binds before <<, so the whole list becomes one line; without it, each field
        // would be appended as a line of its own. An empty string keeps its separators, so later
        // fields do not shift.
        lines << QStringList{pass.fragmentSpirvResource,
                             pass.vertexSpirvResource,
                             pass.debugName,
                             QString::number(int(pass.format)),
                             QString::number(int(pass.scaleSource)),
                             number(pass.scaleX),
                             number(pass.scaleY),
                             QString::number(pass.absoluteWidth),
                             QString::number(pass.absoluteHeight),
                             QString::number(pass.scaleInputPassIndex),
                             flag(pass.linearFilter),
                             flag(pass.mipmap),
                             flag(pass.cacheByParameters),
                             pass.constantBlackWhenZero,
                             number(pass.constantBlackAlpha),
                             flag(pass.shareConstantBlack),
                             QString::number(pass.wrapMode),
                             flag(pass.isFeedbackTarget),
                             flag(pass.isFeedbackReader),
                             flag(pass.isFinalPass),
                             inputs.join(QLatin1Char(',')),
                             params.join(QLatin1Char(','))}
                     .join(QLatin1Char('|'));
    }
    // No newline ends the text; a graph without passes yields the first line alone.
    return lines.join(QLatin1Char('\n'));
}

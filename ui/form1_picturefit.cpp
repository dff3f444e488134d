// "适应点阵": the opened picture scaled once to the grid, and the picture as it is shown.
#include "render/picturefit.h"
#include "render/picturemode.h"
#include "ui/form1.h"
#include <QToolButton>

namespace led {

QImage Form1::pictureAsPlaced() const {
    return m_fittedSize.isEmpty() ? m_openedPicture : fitPicture(m_openedPicture, m_fittedSize);
}

void Form1::fitPictureToGrid() {
    if (m_state.picmode != 1 || m_openedPicture.isNull())
        return;
    m_fittedSize = fitSize(m_openedPicture.size(), m_state.rows, m_state.cols, m_state.span == 1);
    m_preview.picture = applyPictureMode(pictureAsPlaced(), m_pictureMode);
    // The picture fills the grid from its top-left corner, as a freshly opened one is placed.
    m_preview.imageLeftTw = m_preview.imageTopTw = 0;
    m_preview.imageWidthTw = m_fittedSize.width() * kTwipsPerPx;
    m_preview.imageHeightTw = m_fittedSize.height() * kTwipsPerPx;
    ausz();
    updatePreview();
}

void Form1::updateFitPictureButton() {
    if (fitPictureButton)
        fitPictureButton->setEnabled(m_state.picmode == 1 && !m_openedPicture.isNull());
}

} // namespace led

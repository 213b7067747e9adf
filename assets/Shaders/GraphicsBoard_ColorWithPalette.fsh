// Drawing board, mode 1: the strokes coloured through the picture's colours (paint times picture), so a
// white brush uncovers the picture and a coloured one tints it; nothing where either is transparent.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
void main() {
    vec4 picture = v_color * texture2D(u_texture, v_texCoord);
    gl_FragColor = texture2D(u_texture1, v_texCoord) * picture;
}

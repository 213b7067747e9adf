// Drawing board, mode 0: the painted strokes alone (premultiplied), faded with the picture's opacity.
// Unpainted areas stay transparent whatever the picture shows.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
void main() {
    gl_FragColor = texture2D(u_texture1, v_texCoord) * v_color.a;
}
